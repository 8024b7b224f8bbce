#include "AppError.h"
#include "MainWindow.h"
#include "MessageBox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    try {
        TMainF window(QCoreApplication::applicationFilePath());
        window.show();
        QApplication::exec();
    } catch (const AppError &error) {
        MessageBox::showError(MainF, error.message());
    } catch (const std::exception &error) {
        MessageBox::showError(MainF, QString::fromLocal8Bit(error.what()));
    }
    // Whatever happened was shown to the user; the program always ends with 0.
    return 0;
}
