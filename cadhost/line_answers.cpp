#include "cadhost/line_answers.h"

#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstdio>

#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {

LineAnswers::LineAnswers(int fd, bool echo) : fd_(fd), echo_(echo) {
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
}

void LineAnswers::Ask(const std::string& question, Answer answer) {
  questions_.emplace_back(question, std::move(answer));
  // Answer on the next turn of the event loop, never inside the caller.
  QTimer::singleShot(0, this, [this] { Serve(); });
}

void LineAnswers::Withdraw() {
  questions_.clear();
  asked_ = false;
}

void LineAnswers::Read() {
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    ended_ = true;
    notifier_->setEnabled(false);
    if (!partial_.empty()) lines_.push_back(std::move(partial_));
    partial_.clear();
  } else {
    partial_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t newline; (newline = partial_.find('\n')) != std::string::npos;) {
      std::string line = partial_.substr(0, newline);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      partial_.erase(0, newline + 1);
    }
  }
  Serve();
}

void LineAnswers::Serve() {
  while (!questions_.empty()) {
    if (!asked_) {
      std::fputs(questions_.front().first.c_str(), stdout);
      std::fflush(stdout);
      asked_ = true;
    }
    std::optional<std::string> line;
    if (!lines_.empty()) {
      line = std::move(lines_.front());
      lines_.pop_front();
      if (echo_) std::printf("%s\n", TerminalSafe(*line).c_str());
    } else if (!ended_) {
      return;  // wait for the user
    } else {
      std::printf("\n%s\n", Tr("(入力が終わりました)"));
    }
    std::fflush(stdout);
    Answer answer = std::move(questions_.front().second);
    questions_.pop_front();
    asked_ = false;
    answer(std::move(line));
  }
}

}  // namespace hollowtype
