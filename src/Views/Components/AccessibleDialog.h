#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Makes the item, given `Accessible.role: Accessible.Dialog` and a name, the one modal dialog node
// assistive technologies meet:
//     AccessibleDialog.modal: true
// Qt Quick's nodes know no modal state, so the item's node is one of ours; and the own item of a popup
// it fills, which becomes a second dialog node once a screen reader connects, leaves the tree to it.
class AccessibleDialogAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool modal READ isModal WRITE setModal NOTIFY modalChanged)

public:
    explicit AccessibleDialogAttached(QObject *attachee);
    ~AccessibleDialogAttached() override;

    bool isModal() const { return m_modal; }
    void setModal(bool modal);

signals:
    void modalChanged();

private:
    void holdPopupOut();
    void letPopupBack();

    QQuickItem *m_item;
    bool m_modal = false;
    QPointer<QObject> m_heldPopup;
};

class AccessibleDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleDialog is an attached property.")
    QML_ATTACHED(AccessibleDialogAttached)

public:
    static AccessibleDialogAttached *qmlAttachedProperties(QObject *object)
    {
        return new AccessibleDialogAttached(object);
    }
};

} // namespace tovrel
