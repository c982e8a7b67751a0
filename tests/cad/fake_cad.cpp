/*
 * Plays a CAD program's automation objects over one shared FakeCadProgram, which holds the
 * answers, counters and log. The connection hands out an application, which leads to a document
 * and on to its blocks, text styles and entities. These objects hold just a reference to the
 * program, plus an index or id where they stand for one entry, so the program has to outlive them.
 * Apart from `AsText`, operations log themselves through `Called` before they act, so one chosen
 * to fail appears in the log but has no further effect.
 */
#include "fake_cad.h"

namespace hollowtype::test {
namespace {

class FakeState final : public CadState {
 public:
  explicit FakeState(FakeCadProgram& p) : p_(p) {}
  std::int16_t IsQuiescent() override {
    p_.Called("IsQuiescent");
    // `SendCommand` sets this countdown: a value of 2 answers busy, busy, then idle. It lives in
    // the program because callers may take a new state object for each poll.
    if (p_.busyPolls > 0) {
      --p_.busyPolls;
      return automation::kVariantFalse;
    }
    return automation::kVariantTrue;
  }

 private:
  FakeCadProgram& p_;
};

class FakeBlock final : public CadBlock {
 public:
  FakeBlock(FakeCadProgram& p, std::size_t index) : p_(p), index_(index) {}
  std::string Name() override {
    p_.Called("Block.Name");
    // The block is known by its position alone, so after a deletion the same index means the next
    // block, or throws std::out_of_range past the end.
    return p_.blocks.at(index_).name;
  }
  void Delete() override {
    p_.Called("Block.Delete " + p_.blocks.at(index_).name);
    // Thrown before the erase, so a refused deletion leaves the list as it was.
    if (!p_.blocks.at(index_).deletable) throw AutomationError(automation::kFailedError, "ブロックは使用中です");
    p_.blocks.erase(p_.blocks.begin() + static_cast<std::ptrdiff_t>(index_));
  }

 private:
  FakeCadProgram& p_;
  std::size_t index_;
};

class FakeBlocks final : public CadBlocks {
 public:
  explicit FakeBlocks(FakeCadProgram& p) : p_(p) {}
  std::int32_t Count() override {
    p_.Called("Blocks.Count");
    return static_cast<std::int32_t>(p_.blocks.size());
  }
  std::unique_ptr<CadBlock> Item(std::int32_t index) override {
    // Indexes start at 0 and are not checked here. A wrong one shows up later, when `Name` or
    // `Delete` looks the block up with `at`.
    p_.Called("Blocks.Item " + std::to_string(index));
    return std::make_unique<FakeBlock>(p_, static_cast<std::size_t>(index));
  }

 private:
  FakeCadProgram& p_;
};

class FakeTextStyle final : public CadTextStyle {
 public:
  FakeTextStyle(FakeCadProgram& p, std::size_t index) : p_(p), index_(index) {}
  std::string Name() override {
    p_.Called("TextStyle.Name");
    return p_.styles.at(index_).name;
  }
  AutomationFont GetFont() override {
    // The style's name goes into the log, so a comparison shows whose font was read.
    p_.Called("TextStyle.GetFont " + p_.styles.at(index_).name);
    return p_.styles.at(index_).font;
  }

 private:
  FakeCadProgram& p_;
  std::size_t index_;
};

class FakeTextStyles final : public CadTextStyles {
 public:
  explicit FakeTextStyles(FakeCadProgram& p) : p_(p) {}
  std::int32_t Count() override {
    p_.Called("TextStyles.Count");
    return static_cast<std::int32_t>(p_.styles.size());
  }
  std::unique_ptr<CadTextStyle> Item(std::int32_t index) override {
    p_.Called("TextStyles.Item " + std::to_string(index));
    return std::make_unique<FakeTextStyle>(p_, static_cast<std::size_t>(index));
  }

 private:
  FakeCadProgram& p_;
};

class FakeText final : public CadText {
 public:
  FakeText(FakeCadProgram& p, std::int64_t id) : p_(p), id_(id) {}
  std::int64_t ObjectID() override {
    p_.Called("Text.ObjectID");
    return id_;
  }
  TextValues Values() override {
    p_.Called("Text.Values");
    // Read from the map at the time of the call, so changes made to the entity beforehand are
    // seen. An id that is gone throws std::out_of_range.
    return p_.entities.at(id_).text;
  }

 private:
  FakeCadProgram& p_;
  std::int64_t id_;
};

class FakeEntity final : public CadEntity {
 public:
  FakeEntity(FakeCadProgram& p, std::int64_t id) : p_(p), id_(id) {}
  std::string ObjectName() override {
    p_.Called("Entity.ObjectName");
    return p_.entities.at(id_).className;
  }
  void Delete() override {
    p_.Called("Entity.Delete " + std::to_string(id_));
    // Looked up with `find`, so an entity that has vanished since it was handed out answers with
    // an automation error, as a refused deletion does.
    const auto entity = p_.entities.find(id_);
    if (entity == p_.entities.end()) throw AutomationError(automation::kNoObjectError, "図形はもうありません");
    if (!entity->second.deletable) throw AutomationError(automation::kFailedError, "図形は削除できません");
    p_.entities.erase(entity);
  }
  // Neither logged nor checked against the entity's class, so asking `ObjectName` first is left to
  // the caller.
  std::unique_ptr<CadText> AsText() override { return std::make_unique<FakeText>(p_, id_); }

 private:
  FakeCadProgram& p_;
  std::int64_t id_;
};

class FakeUtility final : public CadUtility {
 public:
  explicit FakeUtility(FakeCadProgram& p) : p_(p) {}
  CadPick GetEntity(const std::string& prompt) override {
    p_.Called("GetEntity " + prompt);
    // An empty `picked` plays the user cancelling. Otherwise the pick returns that entity with a
    // fixed point.
    if (!p_.picked) throw AutomationError(automation::kCancelledError, "*取消*");
    return {std::make_unique<FakeEntity>(p_, *p_.picked), {1, 2, 0}};
  }

 private:
  FakeCadProgram& p_;
};

class FakeDocument final : public CadDocument {
 public:
  explicit FakeDocument(FakeCadProgram& p) : p_(p) {}
  AutomationValue GetVariable(const std::string& name) override {
    p_.Called("GetVariable " + name);
    return p_.currentLayer;
  }
  void SendCommand(const std::string& command) override {
    p_.Called("SendCommand");
    p_.commands.push_back(command);
    // Starts the busy countdown for this command. A `SendCommand` chosen to fail throws above and
    // neither records the command nor gets here.
    p_.busyPolls = p_.busyPollsAfterCommand;
  }
  std::unique_ptr<CadUtility> Utility() override {
    p_.Called("Utility");
    return std::make_unique<FakeUtility>(p_);
  }
  std::unique_ptr<CadEntity> ObjectIdToObject(std::int64_t objectId) override {
    p_.Called("ObjectIdToObject " + std::to_string(objectId));
    // A missing entity fails at the lookup already, whereas an undeletable one is handed out and
    // fails in `Delete`.
    if (!p_.entities.contains(objectId)) throw AutomationError(automation::kNoObjectError, "図形はありません");
    return std::make_unique<FakeEntity>(p_, objectId);
  }
  std::unique_ptr<CadBlocks> Blocks() override {
    p_.Called("Blocks");
    return std::make_unique<FakeBlocks>(p_);
  }
  std::unique_ptr<CadTextStyles> TextStyles() override {
    p_.Called("TextStyles");
    return std::make_unique<FakeTextStyles>(p_);
  }

 private:
  FakeCadProgram& p_;
};

class FakeApplication final : public CadApplication {
 public:
  explicit FakeApplication(FakeCadProgram& p) : p_(p) {}
  std::unique_ptr<CadDocument> ActiveDocument() override {
    p_.Called("ActiveDocument");
    return std::make_unique<FakeDocument>(p_);
  }
  std::int64_t MainWindowHandle() override {
    p_.Called("MainWindowHandle");
    // An arbitrary handle that reappears in the "BringToForeground 4711" entry, which shows that
    // it was passed on.
    return 4711;
  }
  void BringToForeground(std::int64_t window) override { p_.Called("BringToForeground " + std::to_string(window)); }
  std::unique_ptr<CadState> GetAcadState() override {
    p_.Called("GetAcadState");
    // Counting the objects made lets a test tell a fresh state for each poll from one that is
    // reused.
    ++p_.statesMade;
    return std::make_unique<FakeState>(p_);
  }

 private:
  FakeCadProgram& p_;
};

}  // namespace

bool FakeConnection::IsAutoCadRunning() {
  program_.Called("IsAutoCadRunning");
  return program_.running;
}

std::unique_ptr<CadApplication> FakeConnection::AttachToAutoCad() {
  program_.Called("Attach");
  // An attempt to attach is logged even when the program is not running, but counted only when it
  // succeeds.
  if (!program_.running) throw AutomationError(automation::kNoObjectError, "起動していません");
  ++program_.attachments;
  return std::make_unique<FakeApplication>(program_);
}

}  // namespace hollowtype::test
