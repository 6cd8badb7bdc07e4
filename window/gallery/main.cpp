// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gallery.h"

#include <QApplication>

// Shows the gallery page as a window and deletes it while the application object still exists.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget* gallery = tindra::Gallery::create();
    gallery->setWindowTitle(QStringLiteral("Tindra widgets"));
    gallery->show();
    const int rc = app.exec();
    delete gallery;
    return rc;
}
