/*
 * Runs the application, unless preparing the environment already yields an exit status.
 */
#include "app/ToolApp.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = CToolApp::PrepareEnvironment(argc, argv))
        return *status;
    CToolApp app(argc, argv);
    return app.InitInstance();
}
