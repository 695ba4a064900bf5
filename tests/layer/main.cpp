// The layer's behaviour suite: the runtime's start and the application
// object as the program has them, then every test case. The widgetset is the
// one the build was configured with; nothing here names a toolkit.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "UserInput.h"
#include "vcl/Forms.h"

int main(int argc, char **argv)
{
    Vcl::InitProcess(argc, argv);
    Vcl::Application->Initialize();
    doctest::Context context(argc, argv);
    const int status = context.run();
    UserInput::EndOfRun();
    return status;
}
