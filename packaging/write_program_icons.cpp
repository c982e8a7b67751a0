// Writes the program's icon into a hicolor icon theme folder, at build time:
//
//   hollowtype-write-icons <theme folder> <size>...
//
// <theme folder>/scalable/apps/hollowtype.svg and, for each size,
// <theme folder>/<size>x<size>/apps/hollowtype.png. The icon is the picture
// of the About box, drawn by the same code.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "window/program_picture.h"

namespace {

// The size the scalable icon is drawn at (pen widths and hatch pitch follow it).
constexpr int kScalableSize = 256;

QString IconFile(const QDir& theme, const QString& sizeFolder, const QString& extension) {
  const QString folder = sizeFolder + QStringLiteral("/apps");
  theme.mkpath(folder);
  return theme.filePath(folder + QStringLiteral("/hollowtype.") + extension);
}

bool WriteSvg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray svg = hollowtype::ProgramPictureSvg(kScalableSize).toUtf8();
  return file.write(svg) == svg.size() && file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <theme folder> <size>...\n", argv[0]);
    return 2;
  }
  const QDir theme(QString::fromLocal8Bit(argv[1]));
  bool ok = true;
  const QString svg = IconFile(theme, QStringLiteral("scalable"), QStringLiteral("svg"));
  if (!WriteSvg(svg)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svg));
    ok = false;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    const QString png = IconFile(theme, QStringLiteral("%1x%1").arg(size), QStringLiteral("png"));
    if (size <= 0 || !hollowtype::ProgramPicture(size, size).save(png, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
