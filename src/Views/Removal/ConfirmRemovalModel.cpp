/*
 * Turns one removal request into the rows, texts and sizes of its confirmation panel. The request
 * is stored once; after that only the set of kept paths and the shown-or-hidden flag change. The
 * chosen lines, their total, the title and the explanation are worked out anew from the request
 * and the kept paths at each call, so there is no cached total to keep in step. A toggle therefore
 * has to send two signals: dataChanged for the checkboxes and choiceChanged for the texts.
 */
#include "Views/Removal/ConfirmRemovalModel.h"

#include "Models/ByteFormatting.h"
#include "Models/LeftoverCategory.h"
#include "Models/ShownName.h"
#include "Models/SystemDataCategory.h"
#include "Views/Removal/RemovalTexts.h"

#include <QDir>

#include <algorithm>

namespace tovrel {

namespace {

const QString putBackSentence = QStringLiteral("You can put it all back until you empty the Trash.");

// The applications named in the explanation: two, then how many more.
QString applicationNames(const QStringList &names)
{
    if (names.size() <= 3) {
        return englishList(names);
    }
    // Reached with four names or more, so the count is at least 2: a, b, c, d reads "a, b and 2
    // more".
    return names.at(0) + QStringLiteral(", ") + names.at(1) + QStringLiteral(" and ") +
           QString::number(names.size() - 2) + QStringLiteral(" more");
}

} // namespace

ConfirmRemovalModel::ConfirmRemovalModel(QObject *parent)
    : QAbstractListModel(parent), m_home(QDir::homePath())
{}

void ConfirmRemovalModel::setRequest(const RemovalRequest &request)
{
    // The kept paths are not cleared here, so a second request would inherit what was unticked in
    // the first; the flag rules that out.
    if (m_hasRequest) {
        return;
    }
    m_hasRequest = true;
    beginResetModel();
    m_request = request;
    endResetModel();
    emit requestChanged();
    // The title, the explanation and the kept paths notify through this signal, and the first two
    // depend on the items just set.
    emit choiceChanged();
}

void ConfirmRemovalModel::toggle(int row)
{
    if (row < 0 || row >= m_request.items.size()) {
        return;
    }
    const QString &path = m_request.items.at(row).path;
    // remove() answers whether the path was in the set, so one call decides the direction: a kept
    // path leaves the set and is ticked again, another one goes in.
    if (!m_kept.remove(path)) {
        m_kept.insert(path);
    }
    // Every row of the path, should it be listed twice.
    for (qsizetype other = 0; other < m_request.items.size(); ++other) {
        if (m_request.items.at(other).path == path) {
            const QModelIndex changed = index(static_cast<int>(other));
            emit dataChanged(changed, changed, {IsTickedRole});
        }
    }
    emit choiceChanged();
}

QList<PlannedTrashPreviewItem> ConfirmRemovalModel::chosen() const
{
    // Filters a copy: the request keeps its unticked lines, so their rows stay in the list and can
    // be ticked again.
    QList<PlannedTrashPreviewItem> items = m_request.items;
    items.removeIf([this](const PlannedTrashPreviewItem &item) { return m_kept.contains(item.path); });
    return items;
}

qint64 ConfirmRemovalModel::chosenBytes() const
{
    qint64 bytes = 0;
    for (const PlannedTrashPreviewItem &item : chosen()) {
        bytes += item.sizeBytes;
    }
    return bytes;
}

QString ConfirmRemovalModel::picture() const
{
    return m_request.source == RemovalRequest::Source::apps ? QStringLiteral("Glass/leftovers")
                                                            : QStringLiteral("Glass/icon-junk");
}

int ConfirmRemovalModel::listHeight() const
{
    const qsizetype rows = m_request.items.size();
    // Three rows give 3 * 40 + 4 = 124; six would give 244 and are held at 240. The minimum is
    // taken before narrowing to int, so a very long list cannot overflow it.
    return static_cast<int>(std::min<qsizetype>(rows * rowHeight + listPadding, maximumListHeight));
}

QString ConfirmRemovalModel::title() const
{
    // Goes by the number of chosen lines, not by their bytes, so a choice of empty files still
    // asks about a move.
    if (!hasChosen()) {
        return QStringLiteral("Nothing selected");
    }
    return QStringLiteral("Move ") + ByteFormatting::string(chosenBytes()) + QStringLiteral(" to Trash?");
}

QString ConfirmRemovalModel::explanation() const
{
    const QList<PlannedTrashPreviewItem> items = chosen();
    const QString backups = rawValue(SystemDataCategory::iosBackups);
    // Tested before the source, so the backup warning takes the place of names or counts. Only
    // ticked lines are looked at: unticking the last backup brings the ordinary text back.
    if (std::any_of(items.cbegin(), items.cend(),
                    [&backups](const PlannedTrashPreviewItem &item) { return item.category == backups; })) {
        return QStringLiteral("This includes device backups. Make sure you have another copy. ") +
               putBackSentence;
    }
    if (m_request.source == RemovalRequest::Source::apps) {
        const QString bundle = rawValue(LeftoverCategory::appBundle);
        QStringList names;
        for (const PlannedTrashPreviewItem &item : items) {
            if (item.category == bundle) {
                names << ShownName::name(item.displayName);
            }
        }
        if (names.isEmpty()) {
            return QStringLiteral("Leftover files only. ") + putBackSentence;
        }
        // Fewer names than chosen lines means that some lines are not application bundles: one
        // bundle among four lines adds the leftover files to the text.
        const QString leftovers =
            names.size() < items.size() ? QStringLiteral(", with leftover files. ") : QStringLiteral(". ");
        return applicationNames(names) + leftovers + putBackSentence;
    }
    const qsizetype count = items.size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" item. ") : QStringLiteral(" items. ")) +
           putBackSentence;
}

QStringList ConfirmRemovalModel::keptPaths() const
{
    // A QSet has no dependable order; sorting gives the same list for the same choice.
    QStringList paths(m_kept.cbegin(), m_kept.cend());
    paths.sort();
    return paths;
}

void ConfirmRemovalModel::setShowsFiles(bool shows)
{
    if (m_showsFiles != shows) {
        m_showsFiles = shows;
        emit showsFilesChanged();
    }
}

int ConfirmRemovalModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children, so a valid parent answers 0.
    return parent.isValid() ? 0 : static_cast<int>(m_request.items.size());
}

QVariant ConfirmRemovalModel::data(const QModelIndex &index, int role) const
{
    // Also turns away an index past the last row or from another model, which keeps the at() below
    // within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PlannedTrashPreviewItem &item = m_request.items.at(index.row());
    switch (role) {
    case PathRole:
        return item.path;
    case ShownPathRole:
        return ShownName::path(abbreviatingHome(item.path, m_home));
    case SizeRole:
        return ByteFormatting::string(item.sizeBytes);
    case IsTickedRole:
        return !m_kept.contains(item.path);
    case AccessibleNameRole:
        // Unlike the shown path, this one spells the home folder out.
        return ShownName::path(item.path) + QStringLiteral(", ") + ByteFormatting::string(item.sizeBytes);
    default:
        return {};
    }
}

QHash<int, QByteArray> ConfirmRemovalModel::roleNames() const
{
    return {{PathRole, "path"},
            {ShownPathRole, "shownPath"},
            {SizeRole, "size"},
            {IsTickedRole, "isTicked"},
            {AccessibleNameRole, "accessibleName"}};
}

QString abbreviatingHome(const QString &path, const QString &home)
{
    QString folder = home;
    // "/home/ann/" is treated as "/home/ann". The size test stops at one character, so a home of
    // "/" stays "/" and is caught below.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    // With the root as home, every absolute path would count as inside it.
    if (folder.isEmpty() || folder == QStringLiteral("/")) {
        return path;
    }
    if (path == folder) {
        return QStringLiteral("~");
    }
    if (path.startsWith(folder + QLatin1Char('/'))) {
        // The cut keeps the slash: "/home/ann" has 9 characters, so "/home/ann/x" leaves "/x" and
        // gives "~/x".
        return QLatin1Char('~') + path.mid(folder.size());
    }
    return path;
}

} // namespace tovrel
