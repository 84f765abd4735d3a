#include "StartUp.h"

#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    // GStreamer starts with the first camera graph, not here: the window comes up sooner.
    ui::Application app(argc, argv);
    return startup::Run(app);
}
