/*
 * Builds each program test on top of the data test: module state is reset, all windows are
 * unloaded, the window log is cleared, and message, modal and end handlers are installed that
 * record what the program does. TearDown unloads the windows and removes the handlers before the
 * data folder goes.
 */
#include "TestProgram.h"

#include "platform/WindowHost.h"
#include "common/ModuleState.h"
#include "shell/Form1.h"

#include <QCoreApplication>

namespace halvern::test {

using namespace platform;

void ProgramTest::SetUp() {
    DatabaseTest::SetUp();
    // A failed data setup leaves no usable folder, so nothing more is set up.
    if (HasFatalFailure()) return;
    ResetModuleState();
    WindowHost::UnloadAll();
    WindowHost::ClearLog();
    SetMsgHandler([this](const MsgRecord& r) {
        messages_.push_back(r);
        // Queued answers are given in order; once they run out, each message is answered OK.
        if (answers_.empty()) return MsgAnswer::OK;
        const MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    });
    // Modal shows return at once instead of blocking the test.
    WindowHost::SetModalHandler([](Form*) {});
    WindowHost::SetEndHandler([this] { ended_ = true; });
}

void ProgramTest::TearDown() {
    WindowHost::UnloadAll();
    processEvents();
    SetMsgHandler({});
    WindowHost::SetModalHandler({});
    WindowHost::SetEndHandler({});
    DatabaseTest::TearDown();
}

void ProgramTest::loadMainWindow() {
    WindowHost::Default<Form1>()->Load();
    clearMessages();
}

QStringList ProgramTest::shown() const { return WindowHost::Log(); }

void ProgramTest::processEvents() {
    // Deferred deletes are sent first, so windows closed with deleteLater are gone before the
    // other events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace halvern::test
