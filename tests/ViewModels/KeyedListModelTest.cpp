/*
 * Checks that the keyed list model turns one list into another while rows keep their identity, and
 * that its signals describe the change exactly. Lists are written as short texts, which rows() and
 * texts() convert to and from rows. applyTexts() hands them over in either of two ways, and
 * SignalReplay rebuilds the list from the signals alone. The replay must be created after the
 * starting list is in place and before the change under test, or its copy and its counts will not
 * match.
 */
#include "ViewModels/KeyedListModel.h"

#include "support/QtPrinting.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

// A row named by its key, the letters, with one value that can change, the digits after them ("b2" is
// key b holding 2).
class Row
{
    // Makes the properties readable by name at run time. The model turns them into roles in the
    // order declared, key first and value second, and a test below relies on that order.
    Q_GADGET
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(int value READ value)

public:
    // Needed by value<Row>(), which gives back a default row when a variant holds something else.
    Row() = default;
    explicit Row(const QString &text) : m_key(text), m_value(0)
    {
        // The first digit divides the text. For "b2" it is at 1, leaving key "b" and value 2;
        // without any digit the whole text stays the key and the value is 0.
        const qsizetype digits = text.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        if (digits >= 0) {
            m_key = text.left(digits);
            m_value = text.mid(digits).toInt();
        }
    }

    QString key() const { return m_key; }
    int value() const { return m_value; }
    // A value of 0 is not written, so "a" comes back as "a". A text such as "a0" would not survive
    // the round trip and must not be used in a case.
    QString text() const { return m_key + (m_value ? QString::number(m_value) : QString()); }

private:
    QString m_key;
    int m_value = 0;
};

using Model = KeyedListModel<Row, QString>;

QList<Row> rows(const QString &texts)
{
    QList<Row> made;
    // Skipping empty parts makes an empty text an empty list; otherwise it would give one row with
    // an empty key.
    for (const QString &text : texts.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        made.append(Row(text));
    }
    return made;
}

QString texts(const QList<Row> &rows)
{
    QStringList made;
    for (const Row &row : rows) {
        made.append(row.text());
    }
    return made.join(QLatin1Char(' '));
}

// How a test hands the model its new list: as rows, or as the texts the rows are made of, each made
// only when the model needs it.
enum class Handing { rows, sources };

// Applies the texts; returns how many rows the model had made.
int applyTexts(Model &model, const QString &next, Handing handing)
{
    // Here the rows exist before the model sees them, so the count is simply the length of the
    // list.
    if (handing == Handing::rows) {
        const QList<Row> made = rows(next);
        model.apply(made);
        return static_cast<int>(made.size());
    }
    int made = 0;
    // The model gets the key of a source, a way to make its row, and a test of whether an existing
    // row still matches it. Only the second function counts, so the temporary row used to read a
    // key does not disturb the result.
    model.applyFrom(
        next.split(QLatin1Char(' '), Qt::SkipEmptyParts), [](const QString &text) { return Row(text).key(); },
        [&made](const QString &text) {
            ++made;
            return Row(text);
        },
        [](const Row &row, const QString &text) { return row.text() == text; });
    return made;
}

// Replays the model's signals on a list of row texts, so the signals are shown to describe the change.
struct SignalReplay
{
    // Starts from the rows the model holds now. The connections capture this object's address, so
    // it must not be copied or moved, and the model must not change once it is gone.
    explicit SignalReplay(Model &model) : model(model)
    {
        for (const Row &row : model.rows()) {
            shown.append(row.text());
        }
        QObject::connect(&model, &Model::rowsInserted, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row) {
                // The signal comes after the insertion, so the model already has the new rows.
                // Going upwards puts each one at its final place.
                shown.insert(row, textAt(row));
            }
        });
        QObject::connect(&model, &Model::rowsRemoved, [this](const QModelIndex &, int first, int last) {
            shown.remove(first, last - first + 1);
        });
        QObject::connect(
            &model, &Model::rowsMoved,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                ASSERT_EQ(start, end) << "rows move one at a time";
                // Qt gives the destination as counted before the row is taken out, while
                // QList::move wants the final place. Row 0 of five moved to the end has
                // destination 5 and lands at 4; moving towards the front needs no correction.
                shown.move(start, destination > start ? destination - 1 : destination);
                ++moves;
            });
        QObject::connect(&model, &Model::dataChanged,
                         [this](const QModelIndex &first, const QModelIndex &last) {
                             for (int row = first.row(); row <= last.row(); ++row) {
                                 shown[row] = textAt(row);
                                 changed.append(shown[row]);
                             }
                         });
        QObject::connect(&model, &Model::modelReset, [this] { ++resets; });
        // Counts ranges rather than rows. The insertions below are counted both ways, because the
        // number of rows made depends on the rows.
        QObject::connect(&model, &Model::rowsRemoved, [this] { ++removals; });
        QObject::connect(&model, &Model::rowsInserted, [this](const QModelIndex &, int first, int last) {
            ++insertions;
            insertedRows += last - first + 1;
        });
        // A layout change moves any rows anywhere: the rows are read again.
        QObject::connect(&model, &Model::layoutChanged, [this] {
            // A layout change keeps the number of rows, so the replayed list has the right length
            // and only its contents are read anew.
            for (int row = 0; row < shown.size(); ++row) {
                shown[row] = textAt(row);
            }
            ++layouts;
        });
    }

    QString textAt(int row) const
    {
        // Reads through the roles as a view would, not through rows(), so a wrong answer from
        // data() shows up as well.
        const QHash<int, QByteArray> roles = model.roleNames();
        const QModelIndex index = model.index(row);
        const QString key = model.data(index, roles.key("key")).toString();
        const int value = model.data(index, roles.key("value")).toInt();
        return key + (value ? QString::number(value) : QString());
    }

    Model &model;
    QStringList shown;
    QStringList changed;
    int moves = 0;
    int resets = 0;
    int removals = 0;
    int insertions = 0;
    qsizetype insertedRows = 0;
    int layouts = 0;
};

// A starting list and the next one, with the moves and value changes that must lead from one to
// the other.
struct ApplyCase
{
    const char *name;
    const char *before;
    const char *after;
    int moves;           // rows outside the longest run already in order
    const char *changed; // kept rows whose value changed
};

// Names the case in test listings and failures.
void PrintTo(const ApplyCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class KeyedListModelApplyTest : public ::testing::TestWithParam<ApplyCase>
{
};

TEST_P(KeyedListModelApplyTest, TurnsTheRowsIntoTheNewListByIdentity)
{
    const ApplyCase &example = GetParam();
    for (const Handing handing : {Handing::rows, Handing::sources}) {
        SCOPED_TRACE(handing == Handing::rows ? "rows" : "sources");
        Model model([](const Row &row) { return row.key(); });
        // Applied before the tester and the replay exist, so that the signals of this first fill
        // are not counted.
        applyTexts(model, QString::fromLatin1(example.before), handing);
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        SignalReplay replay(model);

        const int made = applyTexts(model, QString::fromLatin1(example.after), handing);

        EXPECT_EQ(texts(model.rows()), QString::fromLatin1(example.after));
        EXPECT_EQ(replay.shown.join(QLatin1Char(' ')), QString::fromLatin1(example.after));
        EXPECT_EQ(replay.moves, example.moves);
        EXPECT_EQ(replay.changed.join(QLatin1Char(' ')), QString::fromLatin1(example.changed));
        EXPECT_EQ(replay.resets, 0);
        EXPECT_EQ(replay.layouts, 0) << "small changes keep their own signals";
        EXPECT_EQ(model.count(), model.rows().size());
        if (handing == Handing::sources) {
            // For "EverythingAtOnce" that is four: x and y are new, d and a have new values, and b
            // is kept without being made again.
            EXPECT_EQ(made, replay.insertedRows + replay.changed.size())
                << "only new and changed rows are made";
        }
    }
}

// The moves are the kept rows less the longest run already in order. Reversing five rows leaves a
// run of 1 and needs 4 moves; "b a d c" has a run of 2 and needs 2. With repeated keys only the
// first "a" is matched, so a2 is removed and a3 inserted, and neither counts as a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedListModelApplyTest,
    ::testing::Values(ApplyCase{"FromEmpty", "", "a b c", 0, ""}, ApplyCase{"ToEmpty", "a b c", "", 0, ""},
                      ApplyCase{"Unchanged", "a1 b1 c1", "a1 b1 c1", 0, ""},
                      ApplyCase{"InsertFrontMiddleEnd", "a b c", "x a b y z c w", 0, ""},
                      ApplyCase{"RemoveRuns", "a b c d e f", "b e", 0, ""},
                      ApplyCase{"ChangeValues", "a1 b1 c1 d1", "a1 b2 c3 d1", 0, "b2 c3"},
                      ApplyCase{"RotateLeft", "a b c d e", "b c d e a", 1, ""},
                      ApplyCase{"RotateRight", "a b c d e", "e a b c d", 1, ""},
                      ApplyCase{"Reverse", "a b c d e", "e d c b a", 4, ""},
                      ApplyCase{"SwapNeighbours", "a b c d", "b a d c", 2, ""},
                      ApplyCase{"EverythingAtOnce", "a1 b1 c1 d1 e1", "d2 x1 b1 a3 y1", 2, "d2 a3"},
                      ApplyCase{"RepeatedKeysCountAsNewRows", "a1 a2 b1", "b1 a1 a3", 1, ""}),
    [](const ::testing::TestParamInfo<ApplyCase> &info) { return std::string(info.param.name); });

// A thousand rows keyed "aaa", "aab" and on, without values.
QStringList manyRows()
{
    QStringList keys;
    for (int row = 0; row < 1000; ++row) {
        // Writes the row number in base 26 with the letters as digits, which makes the keys
        // unique: row 27 is "abb" and row 999, the last, is "bml".
        keys.append(QString(QChar(u'a' + row / 676)) + QChar(u'a' + row / 26 % 26) + QChar(u'a' + row % 26));
    }
    return keys;
}

QStringList everyThird(const QStringList &rows)
{
    QStringList kept;
    // Starts with row 0, so 334 of a thousand rows remain, with gaps all through the list.
    for (qsizetype row = 0; row < rows.size(); row += 3) {
        kept.append(rows[row]);
    }
    return kept;
}

QStringList reversed(QStringList rows)
{
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Reversed, every fifth row gone, every seventh with a new value, and a new row after every other.
QStringList reorderedWithRowsGoneAddedAndChanged(const QStringList &rows)
{
    QStringList changed;
    for (qsizetype row = rows.size() - 1; row >= 0; --row) {
        // A dropped row also gets no new row after it, because the step ends here.
        if (row % 5 == 0) {
            continue;
        }
        // Row 994 can be divided by 7 and is even, so it gives "bmg3" and then "newbmg". The
        // longer key cannot meet one of the three-letter keys.
        changed.append(rows[row] + (row % 7 == 0 ? QStringLiteral("3") : QString()));
        if (row % 2 == 0) {
            changed.append(QStringLiteral("new") + rows[row]);
        }
    }
    return changed;
}

QStringList firstRowLast(QStringList rows)
{
    rows.move(0, rows.size() - 1);
    return rows;
}

// Two lists made by functions, with the number of signals of each kind expected between them.
struct LargeChangeCase
{
    const char *name;
    // A plain function pointer, so a lambda used here must not capture anything.
    QStringList (*before)();
    QStringList (*after)(const QStringList &before);
    int moves;
    int removals;
    // Ranges inserted, not rows.
    int insertions;
    int layouts;
};

// Prints the case by name, where GoogleTest would otherwise fall back to the bytes of the struct.
void PrintTo(const LargeChangeCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class KeyedListModelLargeChangeTest : public ::testing::TestWithParam<LargeChangeCase>
{
};

TEST_P(KeyedListModelLargeChangeTest, IsOneLayoutChangeWithAtMostOneRangeRemovedAndOneInserted)
{
    const LargeChangeCase &example = GetParam();
    const QStringList before = example.before();
    const QStringList after = example.after(before);
    for (const Handing handing : {Handing::rows, Handing::sources}) {
        SCOPED_TRACE(handing == Handing::rows ? "rows" : "sources");
        Model model([](const Row &row) { return row.key(); });
        applyTexts(model, before.join(QLatin1Char(' ')), handing);
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        SignalReplay replay(model);
        QList<std::pair<QString, QPersistentModelIndex>> held;
        for (int row = 0; row < model.rowCount(); ++row) {
            // A persistent index is kept up to date by the model through its changes. Storing the
            // key beside it lets the end of the test ask whether it still points to the same row.
            held.append({model.rows()[row].key(), QPersistentModelIndex(model.index(row))});
        }

        const int made = applyTexts(model, after.join(QLatin1Char(' ')), handing);

        EXPECT_EQ(texts(model.rows()), after.join(QLatin1Char(' ')));
        EXPECT_EQ(replay.shown, after);
        EXPECT_EQ(replay.moves, example.moves);
        EXPECT_EQ(replay.removals, example.removals);
        EXPECT_EQ(replay.insertions, example.insertions);
        EXPECT_EQ(replay.layouts, example.layouts);
        EXPECT_EQ(replay.resets, 0);
        // Three letters followed directly by a digit is a kept row with a new value. The added
        // rows have six letters, so the pattern does not match them.
        const QStringList changed = after.filter(QRegularExpression(QStringLiteral("^[a-z]{3}[0-9]")));
        EXPECT_EQ(replay.changed, changed) << "kept rows whose value changed, once each";
        QSet<QString> keys;
        for (const Row &row : model.rows()) {
            keys.insert(row.key());
        }
        for (const auto &[key, index] : held) {
            // Both directions count: the index of a removed row must have become invalid, and that
            // of a kept row must not.
            ASSERT_EQ(index.isValid(), keys.contains(key)) << key.toStdString();
            if (index.isValid()) {
                EXPECT_EQ(model.rows()[index.row()].key(), key) << "persistent indexes follow their rows";
            }
        }
        if (handing == Handing::sources) {
            EXPECT_EQ(made, replay.insertedRows + changed.size()) << "only new and changed rows are made";
        }
    }
}

// Scattered rows can leave in one range only if a layout change gathers them first, and new rows
// that arrive in one range need a layout change afterwards to spread out. Doing both takes the two
// layout changes of the fourth case. The last case shows that a long list alone does not lead to a
// layout change.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedListModelLargeChangeTest,
    ::testing::Values(LargeChangeCase{"Reverse", manyRows,
                                      [](const QStringList &rows) { return reversed(rows); }, 0, 0, 0, 1},
                      LargeChangeCase{"SearchKeepsEveryThirdRow", manyRows, everyThird, 0, 1, 0, 1},
                      LargeChangeCase{"ClearedSearchBringsTheRowsBack", [] { return everyThird(manyRows()); },
                                      [](const QStringList &) { return manyRows(); }, 0, 0, 1, 1},
                      LargeChangeCase{"NewOrderWithRowsGoneAddedAndChanged", manyRows,
                                      reorderedWithRowsGoneAddedAndChanged, 0, 1, 1, 2},
                      LargeChangeCase{"OneRowToTheEndStaysOneMove", manyRows,
                                      [](const QStringList &rows) { return firstRowLast(rows); }, 1, 0, 0,
                                      0}),
    [](const ::testing::TestParamInfo<LargeChangeCase> &info) { return std::string(info.param.name); });

TEST(KeyedListModelTest, AFirstListIsOneInsertionThatKeepsTheRowsHandedOver)
{
    Model model([](const Row &row) { return row.key(); });
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SignalReplay replay(model);
    QList<Row> first = rows(QStringLiteral("c1 a2 b3 a4"));
    // Taken before the list is moved away. The same address afterwards means that the model took
    // over the buffer.
    const Row *handedOver = first.constData();

    model.apply(std::move(first));

    EXPECT_EQ(texts(model.rows()), QStringLiteral("c1 a2 b3 a4")) << "a repeated key is a row of its own";
    EXPECT_EQ(replay.shown.join(QLatin1Char(' ')), QStringLiteral("c1 a2 b3 a4"));
    EXPECT_EQ(replay.insertions, 1);
    // None of the counts can be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(replay.moves + replay.removals + replay.layouts + replay.resets, 0);
    EXPECT_EQ(model.rows().constData(), handedOver) << "thousands of rows are not copied on arrival";
}

TEST(KeyedListModelTest, RolesAreTheRecordThenThePropertiesByName)
{
    Model model([](const Row &row) { return row.key(); });
    model.apply(rows(QStringLiteral("a7")));
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(Model::recordRole), QByteArrayLiteral("record"));
    EXPECT_EQ(roles.value(Model::recordRole + 1), QByteArrayLiteral("key"));
    EXPECT_EQ(roles.value(Model::recordRole + 2), QByteArrayLiteral("value"));

    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, Model::recordRole).value<Row>().text(), QStringLiteral("a7"));
    EXPECT_EQ(model.data(first, Model::recordRole + 2).toInt(), 7);
    // One past the last property is not a role of this model, and the answer is an invalid
    // variant.
    EXPECT_FALSE(model.data(first, Model::recordRole + 3).isValid());
    // The list has one row, so row 1 has no valid index and no data.
    EXPECT_FALSE(model.data(model.index(1), Model::recordRole + 1).isValid());
}

} // namespace
} // namespace tovrel

#include "KeyedListModelTest.moc"
