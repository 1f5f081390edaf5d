#pragma once

#include <QObject>

namespace tovrel {

// Return and Enter press the button that has the focus, as Space does, and are then no shortcut of the
// window: a page's main button (a Return shortcut) answers only while the focus is on no other button.
// One filter for the whole application, so every button of every style keeps the same rule.
class FocusedButtonKeys : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application; once, as it lives as long as the application.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace tovrel
