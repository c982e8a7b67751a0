/*
 * Plays the CAD program's side of the automation calls on a DXF drawing file. Reads come from the
 * current drawing, while changes go through Change, which edits a copy, saves it and rebuilds the
 * entity table. An ordinary insertion and a pick put a question to the AnswerSource and return
 * before it is answered. From then until Finish `busy_` is set: IsQuiescent reports it, so a
 * client can poll for the end, and further commands, picks and deletions are refused while reads
 * go on.
 */
#include "cadhost/drawing_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "automation/automation_protocol.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "drawing/edit_size.h"
#include "drawing/group_tables.h"
#include "drawing/record_reader.h"
#include "drawing/text_entity.h"
#include "drawing/text_style_font.h"
#include "files/file_replacement.h"
#include "fonts/font_file_family.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/terminal_text.h"
#include "textentity/style_names.h"

namespace hollowtype {
namespace {

using namespace automation;

// TEXTs beyond this number are counted but not listed; they can still be picked by their key.
constexpr std::size_t kListedTextsAtMost = 200;

// Prints a line at the host's terminal. Text of others in it (a caller's
// prompt, a drawing's names) is escaped where it is put in; whatever is left
// still reaches the terminal without control characters.
void Say(const std::string& line) {
  std::printf("%s\n", TerminalSafeLines(line).c_str());
  // Flushed at once, so that the line is seen before the host waits for an answer, also when the
  // output is a pipe.
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& message) { throw AutomationError(kFailedError, message); }

// The key the user types to pick an entity: its handle, or "#n" for an
// entity without handle.
std::string PickKey(const EntityEntry& entry) {
  // An entity without handle whose id is kSessionIdBase + 7 is picked as "#7".
  return entry.handle.empty() ? "#" + std::to_string(entry.id - kSessionIdBase) : entry.handle;
}

// A header variable's value: text, an integer, a real or a point.
AutomationValue HeaderVariableValue(const Drawing& drawing, const HeaderVariableSpan& variable) {
  const auto& groups = drawing.Groups();
  std::vector<double> reals;
  // Starts behind the first group of the span, which holds the variable's name. The first integer
  // or text group is the whole value and returns at once; reals are collected, so one gives a
  // single number and three give a point. A real that cannot be read counts as 0.
  for (std::size_t at = variable.groups.begin + 1; at < variable.groups.end; ++at) {
    const DxfGroup& group = groups[at];
    switch (TypeOfGroup(group.code)) {
      case GroupValueType::kReal: reals.push_back(RealValue(&group).value_or(0)); break;
      case GroupValueType::kInt16:
      case GroupValueType::kInt32:
      case GroupValueType::kInt64:
      case GroupValueType::kBoolean: return static_cast<std::int32_t>(IntegerValue(&group).value_or(0));
      default: return drawing.Codec().Decode(group.Value());
    }
  }
  if (reals.size() == 1) return reals[0];
  return reals;
}

// Collection lookups over block definitions and text styles, which both have
// a key and a name; names compare as CAD programs compare them.
template <typename Entry>
std::optional<std::uint32_t> KeyAt(const std::vector<Entry>& entries, std::int32_t index) {
  // Indexes count from 0; a negative one or one past the end gives nullopt, not an error.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(index)].key;
}

template <typename Entry, typename Same>
std::optional<std::uint32_t> KeyNamed(const std::vector<Entry>& entries, const std::string& name, Same same) {
  // With several equal names the first in the list wins.
  for (const Entry& entry : entries) {
    if (same(entry.name, name)) return entry.key;
  }
  return std::nullopt;
}

bool SameBlockName(std::string_view a, std::string_view b) { return AsciiUpper(a) == AsciiUpper(b); }

template <typename Entry>
std::optional<std::string> NameOf(const std::vector<Entry>& entries, std::uint32_t key) {
  for (const Entry& entry : entries) {
    if (entry.key == key) return entry.name;
  }
  return std::nullopt;
}

// The entities of the file an insertion names. The host may read files its
// caller may not, so an error never shows what the file holds: a file that
// is no drawing is refused with the line of the fault, not its text.
InsertableDrawing ReadInsertedFile(const std::filesystem::path& file) {
  // The size is checked before the file is read, so that an oversized file is not loaded first.
  // When stat fails the check is left out and the read decides.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0)
    CheckInsertedFileSize(file.string(), static_cast<std::uint64_t>(status.st_size));
  try {
    // Lettering files are written in the locale's character set.
    return ReadInsertableDrawing(ReadDrawingFile(file, AnsiCodePageName()));
  } catch (const DrawingFormatError& error) {
    if (error.Line() == 0) Fail(Format(Tr("挿入するファイル「{1}」は DXF の図面として読めません"), {file.string()}));
    Fail(Format(Tr("挿入するファイル「{1}」は DXF の図面として読めません ({2} 行目)"),
                {file.string(), std::to_string(error.Line())}));
  }
}

}  // namespace

// `entities_` is built from `file_`, so `file_` has to stay declared before it. Questions put to
// `answers` hold a pointer to this host, so the host must outlive them or withdraw them.
DrawingHost::DrawingHost(std::filesystem::path drawing, AnswerSource& answers, const std::string& charset)
    : file_(std::move(drawing), UserCharset::Overriding(charset)),
      answers_(answers),
      entities_(std::make_unique<EntityTable>(file_.Current())) {}

template <typename Edit>
void DrawingHost::Change(Edit edit) {
  // The edit works on a copy, so one that throws halfway leaves the current drawing and the entity
  // table as they were. A ProgramError reaches the caller as an AutomationError with kFailedError.
  Drawing edited = file_.Current();
  try {
    edit(edited);
    file_.Save(std::move(edited));
    NoteBackup();
  } catch (const ProgramError& error) {
    // An edit the drawing refuses, or a save that fails: the call fails.
    Fail(error.what());
  }
  // The entries hold positions in the drawing's record list, and an edit can shift those: without
  // a new table an id could lead to another record. References got from Record before a Change
  // must not be used after it.
  entities_ = std::make_unique<EntityTable>(file_.Current());
}

void DrawingHost::NoteBackup() {
  // Only the first successful save gets past this; a message appears only when the backup went to
  // another path than the usual one.
  if (backupNoted_) return;
  backupNoted_ = true;
  if (file_.BackupPath() == file_.UsualBackupPath()) return;
  Say(Format(Tr("「{1}」は図面そのものなので、元の図面は「{2}」に残しました"),
             {file_.UsualBackupPath().string(), file_.BackupPath().string()}));
}

void DrawingHost::CheckIdle(const std::string& what) const {
  // `what` is translated here, so callers pass the untranslated text marked with TrMark.
  if (busy_) Fail(Format(Tr("コマンドの実行中は{1}できません"), {Tr(what.c_str())}));
}

void DrawingHost::Finish(const std::string& message) {
  busy_ = false;
  Say(message);
}

// The host has no window of its own; its process id serves as the handle, and BringToForeground
// ignores whatever handle it gets.
std::int64_t DrawingHost::MainWindowHandle() { return ::getpid(); }

void DrawingHost::BringToForeground(std::int64_t) {}

bool DrawingHost::IsQuiescent() { return !busy_; }

// Names come without the "$" and in either case: "ltscale" is looked up as "$LTSCALE". CLAYER is
// answered by CurrentLayer before the general lookup.
AutomationValue DrawingHost::GetVariable(const std::string& name) {
  const std::string upper = AsciiUpper(name);
  if (upper == "CLAYER") return CurrentLayer(Current());
  if (const HeaderVariableSpan* variable = Current().Index().FindHeaderVariable("$" + upper)) {
    return HeaderVariableValue(Current(), *variable);
  }
  Fail(Format(Tr("システム変数 {1} はありません"), {name}));
}

// Parsing, reading and the size check all come before `busy_` is set, so a refused command leaves
// the host idle. The asterisk form is finished when the call returns; the ordinary form returns
// with the host still busy, waiting for the point.
void DrawingHost::SendCommand(const std::string& text) {
  CheckIdle(TrMark("コマンドを受け付け"));
  InsertCommand command;
  std::shared_ptr<const InsertableDrawing> entities;
  try {
    command = ParseInsertCommand(text);
    entities = std::make_shared<const InsertableDrawing>(ReadInsertedFile(command.file));
    // An ordinary insertion adds the entities twice: in the block and exploded.
    EditSize size;
    // A file of 1000 points counts as 2000 in an ordinary insertion and as 1000 with the asterisk.
    size.Add(PointCount(*entities) * (command.asterisk ? 1 : 2));
    size.Check();
  } catch (const AutomationError&) {
    // Rethrown as it is to keep its error code; the handler below would turn it into kFailedError.
    throw;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  Say(Format(Tr("コマンド: {1}"), {ShownCommand(text)}));
  busy_ = true;
  if (!command.asterisk) return AskInsertionPoint(std::move(command), std::move(entities));
  try {
    Change([&](Drawing& drawing) {
      InsertExploded(drawing, *entities, {*command.point, command.scale, command.rotationDegrees});
    });
  } catch (...) {
    // Finish is not reached on this path; with the flag left set, every later command would be
    // refused and a polling client would wait for ever.
    busy_ = false;
    throw;
  }
  Finish(Format(Tr("分解挿入しました ({1} 図形)"), {std::to_string(entities->entities.size())}));
}

// The answer comes after SendCommand has returned, so a failure can no longer reach the caller: it
// is printed at the terminal and ends the command. The callback shares ownership of the entities,
// which keeps them alive until then.
void DrawingHost::AskInsertionPoint(InsertCommand command, std::shared_ptr<const InsertableDrawing> entities) {
  answers_.Ask(Tr("挿入点を指定 (x,y、空行で取消): "), [this, command, entities](std::optional<std::string> line) {
    if (!line || line->empty()) return Finish(Tr("*取消*"));
    const std::optional<Point3> point = ParsePointAnswer(*line);
    if (!point) {
      Say(Format(Tr("点として読めません: {1}"), {TerminalSafe(*line)}));
      // An unreadable point asks again with the same command; the host stays busy meanwhile.
      return AskInsertionPoint(command, entities);
    }
    // The block is named after the file without folder and extension: "/tmp/moji.dxf" defines
    // "moji".
    const std::string block = command.file.stem().string();
    try {
      // Both edits share one Change, so the block and its exploded copy are saved together or not
      // at all.
      Change([&](Drawing& drawing) {
        DefineBlock(drawing, block, *entities);
        InsertExploded(drawing, *entities, {*point, command.scale, command.rotationDegrees});
      });
    } catch (const std::exception& error) {
      return Finish(Format(Tr("挿入できませんでした: {1}"), {error.what()}));
    }
    Finish(
        Format(Tr("ブロック {1} を分解挿入しました ({2} 図形)"), {block, std::to_string(entities->entities.size())}));
  });
}

// Lists the model space TEXTs as a help for the user, then leaves the question to AskEntity. The
// list does not limit the choice: any entity in the table can be named, and the caller has to
// check its class.
void DrawingHost::GetEntity(const std::string& prompt, PickReply reply) {
  CheckIdle(TrMark("図形を選択"));
  busy_ = true;
  Say(TerminalSafe(prompt));
  std::size_t listed = 0, texts = 0;
  for (const EntityEntry& entry : entities_->Entries()) {
    const RecordSpan& record = Current().Index().entities[entry.record];
    if (!entry.modelSpace || record.type != "TEXT") continue;
    // Counting goes on past the limit without reading the entity: of 250 TEXTs 200 are listed and
    // the line below reports 50 more.
    if (++texts > kListedTextsAtMost) continue;
    const TextValues text = ReadTextEntity(Current(), record).values;
    Say("  " + TerminalSafe(PickKey(entry)) + "	" + TerminalSafe(text.layer) + "	" +
        TerminalSafe(text.contents));
    ++listed;
  }
  if (texts > listed) Say(Format(Tr("  … ほかに TEXT が {1} 個あります"), {std::to_string(texts - listed)}));
  AskEntity(prompt, std::move(reply));
}

// Calls `reply` once, with either a pick or an error; an unknown key asks again instead. Both
// pointers lead to locals of the callback, so `reply` must copy what it wants to keep.
void DrawingHost::AskEntity(std::string prompt, PickReply reply) {
  answers_.Ask(Tr("図形のハンドルを入力 (空行で取消): "), [this, prompt, reply](std::optional<std::string> line) {
    const auto fail = [&](const std::string& why) {
      // The host becomes idle before the reply goes out, so that a caller reacting to it at once
      // is not refused as busy.
      Finish(why);
      const AutomationError error(kCancelledError, why);
      reply(nullptr, &error);
    };
    if (!line || line->empty()) return fail(Tr("*取消* 図形は選択されませんでした"));
    // An answer such as "10,20" is taken as a click on an empty spot and ends the pick as
    // cancelled.
    if (ParsePointAnswer(*line)) return fail(Format(Tr("その点に図形はありません: {1}"), {TerminalSafe(*line)}));
    for (const EntityEntry& entry : entities_->Entries()) {
      if (AsciiUpper(PickKey(entry)) != AsciiUpper(*line)) continue;
      const RecordSpan& record = Current().Index().entities[entry.record];
      // No real click exists, so the entity's first point stands for the picked point; an entity
      // without one gives a default Point3.
      const Point3 at = RecordReader(Current(), record.groups).Point(dxf::geometry::kFirstPoint).value_or(Point3{});
      const AutomationPick pick{entry.id, {at.x, at.y, at.z}};
      Finish(Format(Tr("選択: {1} ({2})"), {PickKey(entry), record.type}));
      return reply(&pick, nullptr);
    }
    Say(Format(Tr("図形 {1} はありません"), {TerminalSafe(*line)}));
    AskEntity(prompt, reply);
  });
}

void DrawingHost::WithdrawPick() {
  if (!busy_) return;
  // A withdrawn question never calls its callback, so neither Finish nor the pick's reply would
  // come from there; the flag is cleared by the Finish below. Its message starts with a line break
  // because the unanswered prompt may still stand on the line.
  answers_.Withdraw();
  Finish(std::string("\n") + Tr("*取消* 選択を求めたプログラムが終了しました"));
}

bool DrawingHost::HasEntity(std::int64_t objectId) { return entities_->Find(objectId) != nullptr; }

// Turns an unknown id into kNoObjectError, which the methods taking an object id rely on instead
// of checking for themselves.
const RecordSpan& DrawingHost::Record(std::int64_t objectId) const {
  const EntityEntry* entry = entities_->Find(objectId);
  if (!entry)
    throw AutomationError(kNoObjectError,
                          Format(Tr("オブジェクト ID {1} の図形はありません"), {std::to_string(objectId)}));
  return Current().Index().entities[entry->record];
}

// The definitions are listed anew on each call, so counts and indexes follow the drawing as it is
// now: a client that deletes while it walks by index has to expect the later ones to move.
std::int32_t DrawingHost::BlockCount() { return static_cast<std::int32_t>(BlockDefinitions(Current()).size()); }

std::optional<std::uint32_t> DrawingHost::BlockAt(std::int32_t index) {
  return KeyAt(BlockDefinitions(Current()), index);
}

std::optional<std::uint32_t> DrawingHost::BlockNamed(const std::string& name) {
  return KeyNamed(BlockDefinitions(Current()), name, SameBlockName);
}

std::optional<std::string> DrawingHost::BlockName(std::uint32_t key) {
  return NameOf(BlockDefinitions(Current()), key);
}

void DrawingHost::DeleteBlock(std::uint32_t key) {
  CheckIdle(TrMark("ブロックを削除"));
  Change([&](Drawing& drawing) { DeleteBlockDefinition(drawing, key); });
}

std::int32_t DrawingHost::TextStyleCount() { return static_cast<std::int32_t>(TextStyles(Current()).size()); }

std::optional<std::uint32_t> DrawingHost::TextStyleAt(std::int32_t index) {
  return KeyAt(TextStyles(Current()), index);
}

// Style names compare by SameStyleName, the rule the conversion also uses to find a TEXT's style,
// and not by the rule for block names.
std::optional<std::uint32_t> DrawingHost::TextStyleNamed(const std::string& name) {
  return KeyNamed(TextStyles(Current()), name, SameStyleName);
}

std::optional<std::string> DrawingHost::TextStyleName(std::uint32_t key) { return NameOf(TextStyles(Current()), key); }

AutomationFont DrawingHost::TextStyleFont(std::uint32_t key) {
  for (const TextStyleEntry& style : TextStyles(Current())) {
    if (style.key != key) continue;
    // The type needs its namespace because this method's own name hides it. The drawing's folder
    // is handed to the font file search.
    const hollowtype::TextStyleFont font =
        ReadTextStyleFont(style, FontFilesFoundBy(FontFileOfStyle, file_.Path().parent_path()));
    return {font.typeface, font.bold, font.italic, font.charset, font.pitchAndFamily};
  }
  // Reached when no style has the key, for example one that a client kept from an earlier state of
  // the drawing.
  throw AutomationError(kNoObjectError, Tr("その文字スタイルはもうありません"));
}

std::string DrawingHost::EntityClassName(std::int64_t objectId) { return ObjectClassName(Current(), Record(objectId)); }

std::string DrawingHost::EntityLayer(std::int64_t objectId) {
  return hollowtype::EntityLayer(Current(), Record(objectId));
}

void DrawingHost::DeleteEntity(std::int64_t objectId) {
  CheckIdle(TrMark("図形を削除"));
  // Called only for its exception: an unknown id fails with kNoObjectError before the drawing is
  // copied and saved.
  Record(objectId);
  // Unqualified, the name would find this method and not the function that edits the drawing.
  Change([&](Drawing& drawing) { hollowtype::DeleteEntity(drawing, objectId); });
}

TextValues DrawingHost::TextOf(std::int64_t objectId) {
  const RecordSpan& record = Record(objectId);
  if (record.type != "TEXT") {
    Fail(Format(Tr("図形 {1} は TEXT ではありません ({2})"),
                {std::to_string(objectId), ObjectClassName(Current(), record)}));
  }
  // A value the file holds that is not a number, or a string whose bytes do
  // not decode, is not passed on as something else.
  TextEntity text = ReadTextEntity(Current(), record);
  // The pick list shows a TEXT without these checks, so one that could be listed and picked may
  // still fail here. Several bad values are named together, as in "40, 41".
  if (!text.notNumbers.empty()) {
    std::string values;
    for (const std::string& value : text.notNumbers) values += (values.empty() ? "" : ", ") + value;
    Fail(Format(Tr("TEXT {1} には数値として読めない値があります (グループ {2})"), {std::to_string(objectId), values}));
  }
  if (!text.notDecoded.empty()) {
    Fail(Format(Tr("TEXT {1} には図面の文字コード ({2}) として読めない文字列があります"),
                {std::to_string(objectId), Current().Codec().Charset()}));
  }
  // A member of a local is not moved by a plain return, so the move is written out to avoid
  // copying the strings.
  return std::move(text.values);
}

}  // namespace hollowtype
