#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the built-in folder dialog's "Open" adds: the folder the dialog shows, unless the user chose
// one of its subfolders there. Whenever the dialog enters a folder it highlights a subfolder by itself
// (the first, or the one it came up from), which is no choice of the user's.
class FolderDialogChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Follows the folder dialog the window shows, from its opening on, and shows `startFolder` in it:
    // the dialog would otherwise stay where it was left. Its path bar is grounded like its list.
    Q_INVOKABLE void follow(QQuickWindow *window, const QUrl &startFolder);
    // The folder to add now; empty while no dialog is followed.
    Q_INVOKABLE QUrl folder() const;

    bool isSubfolderChosen() const { return m_isSubfolderChosen; }

private slots:
    // Connected by their meta-methods to the dialog's notifiers, whose type is private to Qt.
    void selectionChanged();
    void folderEntered();

private:
    QPointer<QObject> m_dialog;
    QMetaObject::Connection m_selection;
    QMetaObject::Connection m_entering;
    bool m_isSubfolderChosen = false;
};

} // namespace tovrel
