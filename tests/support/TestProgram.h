// A fresh program directory for each test (TestDatabase.h), with the module
// state reset, every message box recorded and answered, modal windows shown
// without waiting.
#pragma once

#include "TestDatabase.h"

#include "platform/MessageBox.h"
#include "platform/WindowHost.h"

#include <deque>
#include <vector>

namespace halvern::test {

class ProgramTest : public DatabaseTest {
public:
    // Lets deleteLater and queued signals run.
    static void processEvents();

protected:
    void SetUp() override;
    void TearDown() override;

    // Answers the next message boxes in order; OK once the queue is empty.
    void answer(platform::MsgAnswer a) { answers_.push_back(a); }
    const std::vector<platform::MsgRecord>& messages() const { return messages_; }
    QString lastMessage() const { return messages_.empty() ? QString() : messages_.back().text; }
    void clearMessages() { messages_.clear(); }
    QStringList shown() const;
    bool programEnded() const { return ended_; }
    // The main window loaded, as it is whenever the windows it opens are open (they
    // refresh its grid); what its load told is forgotten.
    void loadMainWindow();
    // The default instance of W, opened the program's way.
    template <class W>
    static W* openWindow(platform::ShowMode mode = platform::ShowMode::Modal) {
        W* w = platform::WindowHost::Default<W>();
        platform::WindowHost::Show(w, mode);
        return w;
    }
    // The window W once what its opening queued has run; null when it closed itself.
    template <class W>
    static W* openWindowSettled() {
        W* w = openWindow<W>();
        processEvents();
        return platform::WindowHost::Exists<W>() ? w : nullptr;
    }

private:
    std::vector<platform::MsgRecord> messages_;
    std::deque<platform::MsgAnswer> answers_;
    bool ended_ = false;
};

}  // namespace halvern::test
