#include "main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hardware-quiz"));
    QApplication::setDesktopFileName(QStringLiteral(QUIZ_APP_ID));

    MainForm form;
    form.show();
    return app.exec();
}
