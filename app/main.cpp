#include <QApplication>
#include <QTextStream>

// The program's entry. The main window does not exist yet: until it does, the program
// says so and ends.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream(stderr) << "kvala: the main window is not built yet; the camera view and its "
                           "devices are available to the tests.\n";
    return 0;
}
