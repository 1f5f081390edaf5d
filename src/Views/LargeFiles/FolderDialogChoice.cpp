#include "Views/LargeFiles/FolderDialogChoice.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickWindow>

#include <algorithm>

namespace tovrel {

namespace {

// The dialog's own popup, which Qt makes as a child of the window when it first opens.
QObject *folderDialogOf(QQuickWindow *window)
{
    const QObjectList children = window ? window->children() : QObjectList();
    const auto found = std::find_if(children.cbegin(), children.cend(), [](const QObject *child) {
        return child->inherits("QQuickFolderDialogImpl");
    });
    return found == children.cend() ? nullptr : *found;
}

// Qt draws the path above the list on white whatever the palette says; it takes the list's ground.
void groundPathBar(QObject *dialog)
{
    const auto *palette = dialog->property("palette").value<QObject *>();
    if (!palette) {
        return;
    }
    for (QObject *bar : dialog->findChildren<QObject *>()) {
        auto *ground = bar->inherits("QQuickFolderBreadcrumbBar")
                           ? bar->property("background").value<QObject *>()
                           : nullptr;
        if (ground) {
            ground->setProperty("color", palette->property("base"));
        }
    }
}

QMetaMethod notifierOf(const QObject *object, const char *property)
{
    const QMetaObject *type = object->metaObject();
    return type->property(type->indexOfProperty(property)).notifySignal();
}

} // namespace

void FolderDialogChoice::follow(QQuickWindow *window, const QUrl &startFolder)
{
    disconnect(m_selection);
    disconnect(m_entering);
    m_dialog = folderDialogOf(window);
    if (!m_dialog) {
        return;
    }
    groundPathBar(m_dialog);
    m_dialog->setProperty("currentFolder", startFolder);
    m_isSubfolderChosen = false;
    const QMetaObject *self = metaObject();
    m_selection = connect(m_dialog, notifierOf(m_dialog, "selectedFolder"), this,
                          self->method(self->indexOfSlot("selectionChanged()")));
    m_entering = connect(m_dialog, notifierOf(m_dialog, "currentFolder"), this,
                         self->method(self->indexOfSlot("folderEntered()")));
}

QUrl FolderDialogChoice::folder() const
{
    if (!m_dialog) {
        return {};
    }
    return m_dialog->property(m_isSubfolderChosen ? "selectedFolder" : "currentFolder").toUrl();
}

void FolderDialogChoice::selectionChanged()
{
    m_isSubfolderChosen = true;
}

void FolderDialogChoice::folderEntered()
{
    // Entering a folder highlights a subfolder just before it says so: that was the dialog's doing.
    m_isSubfolderChosen = false;
}

} // namespace tovrel
