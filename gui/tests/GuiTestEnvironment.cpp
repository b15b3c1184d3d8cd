// Gives every GUI test a QApplication. It is made when the tests start, not when the
// program merely lists them, so listing needs no display. Without any display the tests
// use Qt's offscreen platform (the registration sets it anyway). A dialog that looks up a
// control its template lacks, or as another kind, fails the running test at once (a null
// control would crash it a moment later, with less to say).
#include "gui/Dialog.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

void FailOnMismatch(const ControlMismatch& mismatch) {
    if (mismatch.wantedClass == nullptr)
        ADD_FAILURE() << "dialog " << mismatch.dialogId << " has no control " << mismatch.controlId;
    else
        ADD_FAILURE() << "control " << mismatch.controlId << " of dialog " << mismatch.dialogId
                      << " is no " << mismatch.wantedClass;
}

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        SetControlMismatchHandler(FailOnMismatch);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[32] = "vortool-gui-test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
