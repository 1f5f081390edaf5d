#pragma once

#include "Platform/NoAccessTimeOpen.h"

#include <QAbstractListModel>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

namespace tovrel {

// The folder chooser's rules: the folder shown, its path from the root, its subfolders (hidden ones left
// out, sorted by name as the other lists are) as rows, the one the user selected, and what choosing adds.
// Rows and crumbs hold names as they are shown (see ShownName); the real names are what is entered and
// chosen.
// A folder is read off the main thread; its rows and the folder change together once it has been read.
// While shown, a folder that changes is read again, and one that is gone gives way to its nearest parent
// that is still there.
class FolderChooser : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QStringList crumbs READ crumbs NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QUrl chosenFolder READ chosenFolder NOTIFY chosenFolderChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1 };

    explicit FolderChooser(QObject *parent = nullptr);
    ~FolderChooser() override;

    // Tests refuse folders through it: permission bits do not stop root.
    void setDirectoryOpener(OpenAtFunction open) { m_open = std::move(open); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Empty until the first folder has been read.
    QString folder() const { return m_folder; }
    // The shown names along the folder's path, the root first (as "Computer").
    QStringList crumbs() const;
    bool canGoUp() const { return !m_folder.isEmpty() && m_folder != QLatin1String("/"); }
    // −1 while none is selected: entering or opening a folder selects nothing; going up or back along
    // the path selects the folder left, so that Return enters it again.
    int selectedIndex() const { return m_selected; }
    // The selected subfolder, else the folder shown.
    QUrl chosenFolder() const;
    // Why the folder shows no rows, or that it holds no folders; empty otherwise.
    QString message() const { return m_message; }

    // Shows `folder` (or its nearest parent that exists) with nothing selected.
    Q_INVOKABLE void open(const QUrl &folder);
    // Forgets the folder and stops reading and following it.
    Q_INVOKABLE void close();
    // The folder of the crumb at `index`.
    Q_INVOKABLE void goToCrumb(int index);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void enter(int row);
    // Enters the selected subfolder; false when none is selected.
    Q_INVOKABLE bool enterSelected();
    // −1 selects none.
    Q_INVOKABLE void select(int row);
    // `step` rows down (up when negative), kept within the list; from none, down starts at the first row
    // and up at the last.
    Q_INVOKABLE void moveSelection(int step);

signals:
    void folderChanged();
    void selectedIndexChanged();
    void chosenFolderChanged();
    void messageChanged();

private:
    struct Reading
    {
        QString folder;
        QStringList names;
        int error = 0;
    };

    static Reading read(QString folder, std::stop_token stop, const OpenAtFunction &open);
    // Reads `folder` and shows it, selecting the subfolder named `selecting` if it is there.
    void show(const QString &folder, const QString &selecting = {});
    void publish(const Reading &reading, const QString &selecting = {});
    void folderEdited(const QString &path);
    void setSelected(int row);
    void setMessage(const QString &message);

    QString m_folder;
    QStringList m_names;
    int m_selected = -1;
    QString m_message;
    OpenAtFunction m_open;
    std::stop_source m_reading;
    bool m_isReading = false;
    // The folder shown changed while it was being read: read it again once done.
    bool m_isStale = false;
    QFileSystemWatcher m_watcher;
};

} // namespace tovrel
