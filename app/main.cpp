#include "StartUp.h"

#include "platform/media/simcam/SimulatedCameraElement.h"
#include "platform/ui/Application.h"

#include <gst/gst.h>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    gst_init(&argc, &argv);
    // The simulated cameras of KVALA_SIMULATED_CAMERAS stream through this source.
    media::sim::registerSimulatedCameraElement();
    return startup::Run(app);
}
