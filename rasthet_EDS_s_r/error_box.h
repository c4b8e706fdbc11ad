#pragma once

#include <QString>

class QWidget;

// The title of the application's boxes: the executable's file name without
// its folder, cut at its first ".", every character after the first in
// lower case ("rasthet_eds_s_r").
QString applicationTitle(const QString& executablePath);

// A modal box over `parent` with an error icon and one OK button; returns
// when the user has closed it.
void showErrorBox(QWidget* parent, const QString& text);
