#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hollowtype {

// Where the host's questions to the user are answered: the terminal or a
// file of answers. Questions are answered one at a time, in the order asked.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  // Shows `question` and calls `answer` once, later, with the line the user
  // gave (without line end), or nullopt when no answer will come (the input
  // has ended).
  using Answer = std::function<void(std::optional<std::string>)>;
  virtual void Ask(const std::string& question, Answer answer) = 0;
  // Gives up the questions asked and not yet answered: their answers are
  // never called. Lines the user has given already answer later questions.
  virtual void Withdraw() = 0;
};

}  // namespace hollowtype
