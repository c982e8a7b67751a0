#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <deque>
#include <memory>
#include <string>

#include "cadhost/answer_source.h"

namespace hollowtype {

// Answers read line by line from a file descriptor (the terminal, a pipe or
// a file of answers), without holding up the event loop: the host goes on
// answering calls while it waits. Lines typed before a question is asked
// answer the next questions.
class LineAnswers final : public QObject, public AnswerSource {
 public:
  // `fd` stays open and owned by the caller; `echo` prints each answer after
  // its question (for answers that do not come from a terminal).
  LineAnswers(int fd, bool echo);
  void Ask(const std::string& question, Answer answer) override;
  void Withdraw() override;

 private:
  void Read();
  void Serve();

  int fd_;
  bool echo_;
  bool ended_ = false;
  std::string partial_;
  std::deque<std::string> lines_;
  std::deque<std::pair<std::string, Answer>> questions_;
  bool asked_ = false;  // the first question of questions_ is on the screen
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace hollowtype
