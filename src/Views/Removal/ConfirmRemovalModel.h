#pragma once

#include "Views/Removal/RemovalRequest.h"

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>

namespace tovrel {

// The confirmation panel of one removal request: every planned line as a row with its checkbox, the
// paths the user unticked (kept), and what follows from them: the title, the explanation, whether
// "Move to Trash" can act, and the list shown or hidden with the card's width. Made with its panel, so
// each request starts with every line ticked and the list shown.
class ConfirmRemovalModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::RemovalRequest request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY requestChanged)
    Q_PROPERTY(int listHeight READ listHeight NOTIFY requestChanged)
    Q_PROPERTY(int minimumListHeight READ minimumListHeight NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY choiceChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY choiceChanged)
    Q_PROPERTY(bool hasChosen READ hasChosen NOTIFY choiceChanged)
    Q_PROPERTY(QStringList keptPaths READ keptPaths NOTIFY choiceChanged)
    Q_PROPERTY(bool showsFiles READ showsFiles WRITE setShowsFiles NOTIFY showsFilesChanged)
    Q_PROPERTY(int cardWidth READ cardWidth NOTIFY showsFilesChanged)

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        // The path with the home folder written "~".
        ShownPathRole,
        SizeRole,
        IsTickedRole,
        // The path and the size, for assistive technologies.
        AccessibleNameRole,
    };

    static constexpr int rowHeight = 40;
    static constexpr int listPadding = 4;
    static constexpr int maximumListHeight = 240;
    static constexpr int cardWidthWithFiles = 520;
    static constexpr int cardWidthWithoutFiles = 420;

    explicit ConfirmRemovalModel(QObject *parent = nullptr);

    const RemovalRequest &request() const { return m_request; }
    // Set once, when the panel is made; later writes change nothing.
    void setRequest(const RemovalRequest &request);

    // Unticks a ticked row (its path is kept) or ticks an unticked one.
    Q_INVOKABLE void toggle(int row);

    // The request's lines without the kept paths, in order.
    QList<PlannedTrashPreviewItem> chosen() const;
    qint64 chosenBytes() const;
    QString picture() const;
    int listHeight() const;
    // How far the list gives way where the card has no room: to one row.
    int minimumListHeight() const { return std::min(listHeight(), rowHeight + listPadding); }
    QString title() const;
    QString explanation() const;
    bool hasChosen() const { return !chosen().isEmpty(); }
    QStringList keptPaths() const;
    bool showsFiles() const { return m_showsFiles; }
    void setShowsFiles(bool shows);
    int cardWidth() const { return m_showsFiles ? cardWidthWithFiles : cardWidthWithoutFiles; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void requestChanged();
    void choiceChanged();
    void showsFilesChanged();

private:
    RemovalRequest m_request;
    bool m_hasRequest = false;
    QSet<QString> m_kept;
    bool m_showsFiles = true;
    QString m_home;
};

// The path with the home folder's part written "~", only where the home folder ends at a path component:
// with home /home/ann, /home/ann/x gives ~/x and /home/anna/x stays.
QString abbreviatingHome(const QString &path, const QString &home);

} // namespace tovrel
