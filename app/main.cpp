#include "app/ToolApp.h"

int main(int argc, char** argv) {
    CToolApp::PrepareEnvironment(argc, argv);
    CToolApp app(argc, argv);
    return app.InitInstance();
}
