/*
 * Browses folders with one selectable subfolder. Every navigation goes through show, which cancels
 * the reading under way and runs read on a worker thread; its finished handler, back on the
 * chooser's thread, hands the result to publish, which replaces the rows, folder, watch, selection
 * and message. A change notice from the watcher leads back to show for the same folder. Selecting
 * a row changes only the index and needs no reading.
 */
#include "Views/LargeFiles/FolderChooser.h"

#include "Models/ShownName.h"
#include "Platform/NameCollator.h"
#include "Platform/PathForms.h"
#include "Platform/Subfolders.h"

#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>

namespace tovrel {

namespace {

const QString root = QStringLiteral("/");

QString parentOf(const QString &folder)
{
    return PathForms::standardized(folder + QStringLiteral("/.."));
}

bool isGone(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

QString messageFor(int error, bool isEmpty)
{
    if (error == EACCES || error == EPERM) {
        return QStringLiteral("You don\u2019t have permission to see inside this folder.");
    }
    if (error != 0) {
        return QStringLiteral("This folder can\u2019t be read.");
    }
    return isEmpty ? QStringLiteral("No folders inside.") : QString();
}

} // namespace

FolderChooser::FolderChooser(QObject *parent) : QAbstractListModel(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderChooser::folderEdited);
}

FolderChooser::~FolderChooser()
{
    // The worker has its own copies of its arguments and touches no member, so it is told to stop
    // but not waited for.
    m_reading.request_stop();
}

int FolderChooser::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FolderChooser::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != NameRole) {
        return {};
    }
    return ShownName::name(m_names.at(index.row()));
}

QHash<int, QByteArray> FolderChooser::roleNames() const
{
    return {{NameRole, "name"}};
}

QStringList FolderChooser::crumbs() const
{
    if (m_folder.isEmpty()) {
        return {};
    }
    QStringList names{QStringLiteral("Computer")};
    for (QStringView name : QStringView(m_folder).split(u'/', Qt::SkipEmptyParts)) {
        names << ShownName::name(name);
    }
    return names;
}

QUrl FolderChooser::chosenFolder() const
{
    if (m_folder.isEmpty()) {
        return {};
    }
    return QUrl::fromLocalFile(m_selected < 0 ? m_folder : QDir(m_folder).filePath(m_names.at(m_selected)));
}

void FolderChooser::open(const QUrl &folder)
{
    setSelected(-1);
    show(PathForms::standardized(folder.toLocalFile()));
}

void FolderChooser::close()
{
    m_reading.request_stop();
    // The stopped reading's handler returns before clearing this flag, so it is cleared here.
    m_isReading = false;
    publish({});
}

void FolderChooser::goToCrumb(int index)
{
    const QStringList names = m_folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // There is one crumb more than there are names, as index 0 is the root. In /a/b/c index 1
    // shows /a and selects b; index 3 shows /a/b/c itself, with no name to select.
    if (index >= 0 && index <= names.size()) {
        show(root + names.first(index).join(QLatin1Char('/')), names.value(index));
    }
}

void FolderChooser::goUp()
{
    if (canGoUp()) {
        show(parentOf(m_folder), m_folder.section(QLatin1Char('/'), -1));
    }
}

void FolderChooser::enter(int row)
{
    if (row >= 0 && row < m_names.size()) {
        show(QDir(m_folder).filePath(m_names.at(row)));
    }
}

bool FolderChooser::enterSelected()
{
    if (m_selected < 0) {
        return false;
    }
    enter(m_selected);
    return true;
}

void FolderChooser::select(int row)
{
    setSelected(row >= 0 && row < m_names.size() ? row : -1);
}

void FolderChooser::moveSelection(int step)
{
    const int count = int(m_names.size());
    if (count == 0 || step == 0) {
        return;
    }
    // From none, the start lies just outside the list: with 5 rows a step of 1 goes from −1 to 0,
    // a step of −1 from 5 to 4.
    const int from = m_selected >= 0 ? m_selected : (step > 0 ? -1 : count);
    setSelected(std::clamp(from + step, 0, count - 1));
}

FolderChooser::Reading FolderChooser::read(QString folder, std::stop_token stop, const OpenAtFunction &open)
{
    SubfolderListing listing = listSubfolders(folder, stop, open);
    // Only a missing folder makes it climb; one that refuses access is kept with its error. With
    // /a/b gone, /a/b/c fails, then /a/b, and /a is listed. The root is the last one tried.
    while (isGone(listing.error) && folder != root && !stop.stop_requested()) {
        folder = parentOf(folder);
        listing = listSubfolders(folder, stop, open);
    }
    // Names equal but for case keep one order.
    NameCollator::stableSortByText(
        listing.names, [](const QString &name) { return name; }, false,
        [](const QString &left, const QString &right) { return left < right; });
    return {folder, listing.names, listing.error};
}

void FolderChooser::show(const QString &folder, const QString &selecting)
{
    m_reading.request_stop();
    // A stop source can't be reset once stopped, so each reading gets its own. The handler's token
    // thus tells whether this very reading has been superseded, even if it had already finished.
    m_reading = std::stop_source();
    m_isReading = true;
    m_isStale = false;
    const std::stop_token stop = m_reading.get_token();
    auto *watcher = new QFutureWatcher<Reading>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, stop, folder, selecting] {
        watcher->deleteLater();
        if (stop.stop_requested()) {
            return;
        }
        m_isReading = false;
        const Reading reading = watcher->result();
        // Where the folder asked for was gone, the name would select a stranger.
        publish(reading, reading.folder == folder ? selecting : QString());
        // publish has run, so m_folder is the folder now shown, not the one asked for if that was
        // gone.
        if (m_isStale) {
            show(m_folder);
        }
    });
    watcher->setFuture(QtConcurrent::run(&FolderChooser::read, folder, stop, m_open));
}

void FolderChooser::publish(const Reading &reading, const QString &selecting)
{
    const bool isSameFolder = reading.folder == m_folder;
    // A folder read again keeps the selected subfolder while it is still there.
    const QString selectedName =
        isSameFolder ? (m_selected >= 0 ? m_names.at(m_selected) : QString()) : selecting;
    // Taken first, since chosenFolder reads the names, selection and folder replaced below.
    const QUrl chosenBefore = chosenFolder();
    beginResetModel();
    m_names = reading.names;
    // The old index may lie beyond the new names, and handlers of the reset may ask for
    // chosenFolder.
    m_selected = -1;
    endResetModel();
    if (!isSameFolder) {
        if (!m_folder.isEmpty()) {
            m_watcher.removePath(m_folder);
        }
        m_folder = reading.folder;
        // The system refuses to follow a folder it refuses to list.
        if (!m_folder.isEmpty() && reading.error == 0) {
            m_watcher.addPath(m_folder);
        }
        emit folderChanged();
    }
    // indexOf gives −1 for a name that is no longer there, which means none selected.
    m_selected = selectedName.isEmpty() ? -1 : int(m_names.indexOf(selectedName));
    emit selectedIndexChanged();
    if (chosenFolder() != chosenBefore) {
        emit chosenFolderChanged();
    }
    setMessage(m_folder.isEmpty() ? QString() : messageFor(reading.error, m_names.isEmpty()));
}

void FolderChooser::folderEdited(const QString &path)
{
    if (path != m_folder) {
        return;
    }
    // Calling show now would cancel the reading under way, which may be heading for another
    // folder, so the change is only noted.
    if (m_isReading) {
        m_isStale = true;
    } else {
        show(m_folder);
    }
}

void FolderChooser::setSelected(int row)
{
    if (row == m_selected) {
        return;
    }
    m_selected = row;
    emit selectedIndexChanged();
    emit chosenFolderChanged();
}

void FolderChooser::setMessage(const QString &message)
{
    if (message != m_message) {
        m_message = message;
        emit messageChanged();
    }
}

} // namespace tovrel
