/*
 * Turns the state of an UnusedAppsViewModel into what the unused apps page shows, and hands the
 * page's choices back to it. update() derives the checking state, age, sort title and filter,
 * while updateTiles() builds the title and the tiles from the selectable rows. Choices such as
 * toggle(), chooseAge() and nextSort() only call the model; the shown state follows when the
 * model's signals run the two updates. Without a model the choices do nothing and the updates fall
 * back to defaults.
 */
#include "Views/UnusedApps/UnusedAppsPresenter.h"

#include "Views/PresenterBindings.h"
#include "Views/Shelf/ShelfSortCycle.h"

#include <algorithm>
#include <array>

namespace tovrel {

namespace {

// The "Show" choices, in menu order.
constexpr std::array shownFilters{AppFilterOption::all, AppFilterOption::likelyTrials,
                                  AppFilterOption::intelRosetta, AppFilterOption::largest};

// The orders of the sort button's steps.
constexpr ShelfSortOrders<AppSortOption> sortOrders{
    AppSortOption::sizeDescending, AppSortOption::lastUsedOldest, AppSortOption::nameAscending};

QString appsTitle(qsizetype count)
{
    if (count == 0) {
        return QStringLiteral("Nothing to remove here");
    }
    if (count == 1) {
        return QStringLiteral("1 unused app");
    }
    return QString::number(count) + QStringLiteral(" unused apps");
}

} // namespace

UnusedAppsPresenter::UnusedAppsPresenter(QObject *parent) : QObject(parent)
{
    update();
}

void UnusedAppsPresenter::setApps(UnusedAppsViewModel *apps)
{
    if (!repoint(this, m_apps, apps)) {
        return;
    }
    if (m_apps) {
        connectEach(m_apps.get(),
                    {&UnusedAppsViewModel::appsChanged, &UnusedAppsViewModel::isScanningAppsChanged,
                     &UnusedAppsViewModel::ageChanged, &UnusedAppsViewModel::sortOrderChanged,
                     &UnusedAppsViewModel::filterChanged},
                    this, &UnusedAppsPresenter::update);
        // Sent once after every change of the shown list or of its ticks.
        connect(m_apps, &UnusedAppsViewModel::bulkSelectionChanged, this, &UnusedAppsPresenter::updateTiles);
    }
    emit appsChanged();
    // Both run by hand here, since the signals only tell of later changes; with no model they
    // reset the page.
    updateTiles();
    update();
}

QVariantList UnusedAppsPresenter::ageChoices()
{
    QVariantList choices;
    for (const UnusedAge age : allCases<UnusedAge>()) {
        choices.append(rawValue(age));
    }
    return choices;
}

QStringList UnusedAppsPresenter::showOptions()
{
    // Each label stands at the index of its filter in shownFilters, which chooseShowOption()
    // reads: 2 is "Intel apps" here and AppFilterOption::intelRosetta there. The two lists have to
    // change together.
    return {QStringLiteral("All unused apps"), QStringLiteral("Likely trials"), QStringLiteral("Intel apps"),
            QStringLiteral("500 MB and larger")};
}

qreal UnusedAppsPresenter::topPadding(qreal pageHeight)
{
    // A page 1000 high gets 500 − 360 = 140; at 800 the difference is 40, so the floor of 44
    // holds.
    return std::max(pageHeight * 0.5 - 360, 44.0);
}

void UnusedAppsPresenter::update()
{
    const UnusedAppsViewModel *apps = m_apps;
    // A scan that runs while apps are already listed does not count as checking.
    change(this, m_isChecking, apps && apps->isScanningApps() && apps->apps().isEmpty(),
           &UnusedAppsPresenter::isCheckingChanged);
    change(this, m_age,
           rawValue(apps ? apps->age().value_or(UnusedAge::threeMonths) : UnusedAge::threeMonths),
           &UnusedAppsPresenter::ageChanged);
    const AppSortOption order = apps ? apps->sortOrder() : AppSortOption::sizeDescending;
    change(this, m_sortTitle, tovrel::title(shelfSort(sortOrders, order)),
           &UnusedAppsPresenter::sortTitleChanged);
    const AppFilterOption filter = apps ? apps->filter() : AppFilterOption::all;
    change(this, m_isFiltered, filter != AppFilterOption::all, &UnusedAppsPresenter::isFilteredChanged);
    const auto shown = std::find(shownFilters.cbegin(), shownFilters.cend(), filter);
    // A filter that is not among the menu's choices gives -1, while m_isFiltered is still true for
    // it.
    change(this, m_shownOption,
           shown == shownFilters.cend() ? -1 : static_cast<int>(shown - shownFilters.cbegin()),
           &UnusedAppsPresenter::shownOptionChanged);
}

void UnusedAppsPresenter::updateTiles()
{
    const QList<InstalledAppGadget> noRows;
    // With no model the empty list goes the same way, which clears the tiles and sets the title to
    // "Nothing to remove here".
    const QList<InstalledAppGadget> &rows = m_apps ? m_apps->selectableFilteredAppRows() : noRows;
    const QDateTime now = m_apps ? m_apps->now() : QDateTime();
    m_tiles.begin(rows.size());
    for (const InstalledAppGadget &row : rows) {
        const InstalledAppItem &app = row.record();
        m_tiles.add({app.url, app.name, app.sizeBytes, true, app.daysSinceLastUsed(now),
                     ShelfItem::Picture::app, row.isBulkSelected()});
    }
    change(this, m_title, appsTitle(rows.size()), &UnusedAppsPresenter::titleChanged);
    m_items.setItems(m_tiles.take());
}

void UnusedAppsPresenter::toggle(const QString &id)
{
    if (m_apps) {
        m_apps->toggleBulkSelection(id);
    }
}

void UnusedAppsPresenter::selectAll()
{
    if (m_apps) {
        m_apps->toggleSelectAllFilteredForBulk();
    }
}

void UnusedAppsPresenter::chooseAge(int age)
{
    // The age arrives as a plain number; one that matches no UnusedAge is dropped.
    const std::optional<UnusedAge> chosen = fromRawValue<UnusedAge>(age);
    if (m_apps && chosen) {
        m_apps->setAge(chosen);
    }
}

void UnusedAppsPresenter::nextSort()
{
    if (!m_apps) {
        return;
    }
    // The step is taken from the model's present order, not from a position kept here, so the two
    // cannot drift apart.
    m_apps->setSort(nextOrder(sortOrders, m_apps->sortOrder()), false);
}

void UnusedAppsPresenter::search(const QString &text)
{
    if (m_apps) {
        m_apps->setSearchText(text);
    }
}

void UnusedAppsPresenter::chooseShowOption(int index)
{
    if (m_apps && index >= 0 && index < static_cast<int>(shownFilters.size())) {
        m_apps->setFilter(shownFilters[index]);
    }
}

} // namespace tovrel
