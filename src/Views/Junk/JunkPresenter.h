#pragma once

#include "ViewModels/KeyedListModel.h"
#include "ViewModels/LargeFilesViewModel.h"
#include "Views/Junk/JunkCategoryRow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the Junk page shows and what its controls do, read from the large-files view model: which of
// its four contents applies, the title and the line under it, one switch per category that holds
// anything, and the clear button. JunkView.qml lays these out.
class JunkPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::LargeFilesViewModel *files READ files WRITE setFiles NOTIFY filesChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *rows READ rows CONSTANT)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY clearTitleChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY canClearChanged)

public:
    enum Content {
        // A System Data scan runs, or none has published yet: a title with a spinner.
        Scanning,
        // No access, and no folder scan has delivered: the access prompt.
        AccessPrompt,
        Findings,
        // A System Data scan found nothing.
        Empty,
    };
    Q_ENUM(Content)

    explicit JunkPresenter(QObject *parent = nullptr);

    LargeFilesViewModel *files() const { return m_files; }
    void setFiles(LargeFilesViewModel *files);

    Content content() const { return m_content; }
    QString title() const { return m_title; }
    // Empty while scanning.
    QString subtitle() const { return m_subtitle; }
    KeyedListModelBase *rows() { return &m_rows; }
    QString clearTitle() const { return m_clearTitle; }
    bool canClear() const { return m_canClear; }

    // The page came on screen: the selection totals become those of System Data.
    Q_INVOKABLE void pageShown();
    // Switches every item of the category on, or off when all of them were on.
    Q_INVOKABLE void toggleCategory(const QString &category);

signals:
    void filesChanged();
    void contentChanged();
    void titleChanged();
    void subtitleChanged();
    void clearTitleChanged();
    void canClearChanged();

private:
    void update();
    void updateRows();
    Content currentContent() const;

    QPointer<LargeFilesViewModel> m_files;
    KeyedListModel<JunkCategoryRow, QString> m_rows;
    qint64 m_junkBytes = 0; // every category but device backups
    Content m_content = Scanning;
    QString m_title;
    QString m_subtitle;
    QString m_clearTitle;
    bool m_canClear = false;
};

} // namespace tovrel
