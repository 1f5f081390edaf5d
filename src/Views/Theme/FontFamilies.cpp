/*
 * Changes the family of the application's default font.
 */
#include "Views/Theme/FontFamilies.h"

#include <QFont>
#include <QGuiApplication>

namespace tovrel {

void FontFamilies::applyToApplication()
{
    // Starting from the current font keeps its size and weight.
    QFont font = QGuiApplication::font();
    font.setFamilies({text()});
    QGuiApplication::setFont(font);
}

} // namespace tovrel
