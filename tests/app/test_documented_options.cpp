// SPDX-License-Identifier: MIT
// The man page and README's option list say what the program does: every
// option --help lists and no other, each setting with the caption, range or
// choices and default that the settings table gives and --help shows.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "canvas/paper_sizes.h"
#include "core/categories.h"
#include "core/settings_table.h"

using namespace tolvane;

namespace {

// Builds the QString from the view's byte count rather than a terminating zero, so a view that is
// not null-terminated still converts exactly.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// An unreadable or missing file gives an empty string, which then yields no entries, so
// initTestCase's non-empty checks report it instead of later tests failing obscurely.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first "--name" in a line, without its dashes; empty when it has none.
QString firstOption(const QString& line) {
  // Compiled once and shared across calls; a name must start with a lowercase letter, so a bare
  // "--" or a short "-h" gives no name.
  static const QRegularExpression option(QStringLiteral("--([a-z][a-z-]*)"));
  return option.match(line).captured(1);
}

// Each option's entry, by its first option name; the first entry naming it wins.
using Entries = QMap<QString, QString>;

// An entry whose first line names no long option, or names one already stored, is dropped; the
// others are kept as newline-joined text.
void addEntry(Entries& entries, const QStringList& lines) {
  if (lines.isEmpty()) return;
  const QString name = firstOption(lines.front());
  if (!name.isEmpty() && !entries.contains(name)) entries.insert(name, lines.join(QLatin1Char('\n')));
}

// The man page's .TP entries, with roff's escapes and fonts taken out ("\-" is
// "-", "\~" a space, "\:" and "\c" nothing) and spaces run together.
Entries manEntries(const QString& page) {
  // Removes "\:" and "\c", the font switches such as "\fB" and "\fP", and double quotes; "\-" and
  // "\~" are rewritten first, before this pattern runs.
  static const QRegularExpression escapes(QStringLiteral("\\\\[:c]|\\\\f[BIRP]|\""));
  static const QRegularExpression spaces(QStringLiteral(" {2,}"));
  Entries entries;
  QStringList entry;
  bool inEntry = false;
  // Each line is a copy, so it can be edited in place.
  for (QString line : page.split(QLatin1Char('\n'))) {
    line.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\~"), QStringLiteral(" "));
    line.remove(escapes).replace(spaces, QStringLiteral(" "));
    // Every request except the .B family closes the open entry, and only .TP opens one, so text
    // under .SH or .PP is never collected; for example ".TP" then "\fB\-\-paper\fR …" gives an
    // entry keyed "paper".
    if (line.startsWith(QLatin1Char('.')) && !line.startsWith(QStringLiteral(".B"))) {
      addEntry(entries, entry);
      entry.clear();
      inEntry = line.startsWith(QStringLiteral(".TP"));
    } else if (inEntry) {
      entry << line;
    }
  }
  // Flushes the last entry, which no closing request follows.
  addEntry(entries, entry);
  return entries;
}

// The items of README's list of options, each with its continuation lines.
Entries readmeEntries(const QString& readme) {
  // The leading newline makes the heading match only at the start of a line; section points at
  // that newline.
  const qsizetype section = readme.indexOf(QStringLiteral("\n## Command line\n"));
  Entries entries;
  if (section < 0) return entries;
  QStringList item;
  bool listStarted = false;
  // The first mid skips the newline so the split starts at the heading, and the second drops the
  // heading line itself.
  for (const QString& line : readme.mid(section + 1).split(QLatin1Char('\n')).mid(1)) {
    if (line.startsWith(QStringLiteral("- "))) {
      addEntry(entries, item);
      item = {line};
      listStarted = true;
    } else if (line.startsWith(QStringLiteral("  ")) && !item.isEmpty()) {
      item << line;
    } else if (listStarted) {
      break;
    }
  }
  addEntry(entries, item);
  return entries;
}

// Every option an entry names ("`--no-name`, `--no-answers`" names two).
QStringList namedOptions(const Entries& entries) {
  static const QRegularExpression option(QStringLiteral("--([a-z][a-z-]*)"));
  QStringList names;
  // Searches the whole entry, not only its first line, so every alias an entry lists is counted.
  for (const QString& entry : entries) {
    for (const QRegularExpressionMatch& match : option.globalMatch(entry)) names << match.captured(1);
  }
  // Sorted and without duplicates, the list can be compared directly with help_.keys(), which a
  // QMap returns in key order.
  names.removeDuplicates();
  names.sort();
  return names;
}

// --help's lines of options ("  --max-den <N>  問題最大分母 …").
Entries helpEntries() {
  QProcess process;
  process.start(QStringLiteral(TOLVANE_BINARY), {QStringLiteral("--help")});
  // Waits up to 60 seconds; a timeout or a nonzero exit code yields no entries, which initTestCase
  // then rejects.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  Entries entries;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    // Only lines indented two spaces and starting with a dash count, each as a one-line entry
    // keyed by its first long option.
    if (line.startsWith(QStringLiteral("  -"))) addEntry(entries, {line});
  }
  return entries;
}

// When last is given and there are two or more parts, it replaces the final separator: values 2,
// 4, 6 with ", " and " or " give "2, 4 or 6", while a single value gives just "6".
template <typename Item, typename Write>
QString joined(const Item& items, Write write, const QString& separator, const QString& last = {}) {
  QStringList parts;
  for (const auto& item : items) parts << write(item);
  if (last.isEmpty() || parts.size() < 2) return parts.join(separator);
  const QString lastPart = parts.takeLast();
  return parts.join(separator) + last + lastPart;
}

// What the three texts say of a setting, in each one's own words.
struct Facts {
  QStringList man;
  QStringList readme;
  QStringList help;
};

// Each fact must appear verbatim in its text's entry, so the texts must write the numbers exactly
// as QString::number formats them.
Facts numberFacts(const Setting& s) {
  const QString caption = text(s.caption);
  const QString low = QString::number(s.low);
  const QString high = QString::number(s.high);
  const QString byDefault = QString::number(s.defaultValue);
  return {{caption + QStringLiteral("。"), QStringLiteral("%1〜%2（省略時 %3）").arg(low, high, byDefault)},
          {QStringLiteral("`--%1 N` — %2, %3–%4 (default %5)").arg(text(s.option), caption, low, high, byDefault)},
          {QStringLiteral("%1 %2〜%3（省略時は %4）").arg(caption, low, high, byDefault)}};
}

QString choiceValues(const Setting& s, const QString& separator, const QString& last = {}) {
  return joined(
      s.choices, [](const Choice& c) { return text(c.value); }, separator, last);
}

// For choice settings defaultValue is an index into choices, and the default is reported as that
// choice's value.
QString defaultValue(const Setting& s) { return text(s.choices[std::size_t(s.defaultValue)].value); }

// The man page and --help quote the setting's help text, while README quotes its caption; each
// text joins the values with its own separator.
Facts perSheetFacts() {
  const auto& s = kPerSheetSetting;
  const QString values = choiceValues(s, QStringLiteral(", "));
  return {{QStringLiteral("%1。%2 のどれか（省略時 %3）")
               .arg(text(s.help), choiceValues(s, QStringLiteral("、")), defaultValue(s))},
          {QStringLiteral("`--%1 N` — %2, %3 (default %4)")
               .arg(text(s.option), text(s.caption), choiceValues(s, QStringLiteral(", "), QStringLiteral(" or ")),
                    defaultValue(s))},
          {QStringLiteral("%1 %2（省略時は %3）").arg(text(s.help), values, defaultValue(s))}};
}

Facts reducedFacts() {
  const auto& s = kReducedSetting;
  const auto withCaption = [](const Choice& c) {
    return QStringLiteral("%1（%2）").arg(text(c.value), text(c.caption));
  };
  const QString captions = joined(
      s.choices, [](const Choice& c) { return text(c.caption); }, QStringLiteral(", "));
  // The man entry must hold a synopsis with the values separated by " | ", the caption with a full
  // stop, and the default; the loop below adds every "value（caption）" pair.
  Facts facts{
      {QStringLiteral("--%1 %2").arg(text(s.option), choiceValues(s, QStringLiteral(" | "))),
       text(s.caption) + QStringLiteral("。"), QStringLiteral("（省略時 %1）").arg(defaultValue(s))},
      {QStringLiteral("`--%1 %2` — %3: %4 (default %5)")
           .arg(text(s.option), choiceValues(s, QStringLiteral("|")), text(s.caption), captions, defaultValue(s))},
      {QStringLiteral("%1 %2（省略時は %3）")
           .arg(text(s.caption), joined(s.choices, withCaption, QStringLiteral(", ")), defaultValue(s))}};
  for (const Choice& c : s.choices) facts.man << withCaption(c);
  return facts;
}

Facts paperFacts() {
  const auto name = [](const print::PaperSize& p) { return text(p.name); };
  // Each text must list the paper names in kPaperSizes order, joined by its own separator.
  return {{QStringLiteral("--paper ") + joined(print::kPaperSizes, name, QStringLiteral(" | "))},
          {QStringLiteral("`--paper ") + joined(print::kPaperSizes, name, QStringLiteral("|")) + QStringLiteral("`")},
          {QStringLiteral("用紙 ") + joined(print::kPaperSizes, name, QStringLiteral(", "))}};
}

Facts categoryFacts() {
  // The range runs from the smallest to the largest button number across categories(), compared by
  // button alone.
  const auto [lowest, highest] = std::minmax_element(categories().begin(), categories().end(),
                                                     [](const auto& a, const auto& b) { return a.button < b.button; });
  const QString low = QString::number(lowest->button);
  const QString high = QString::number(highest->button);
  return {{QStringLiteral("（%1〜%2）").arg(low, high)},
          {QStringLiteral("`--category N` — the category by its button number, %1–%2").arg(low, high)},
          {QStringLiteral("（ボタン番号 %1〜%2）").arg(low, high)}};
}

}  // namespace

// Lets a Facts value be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Facts)

class DocumentedOptionsTest : public QObject {
  Q_OBJECT

  Entries man_;
  // Each text's entries, filled once by initTestCase and shared by every test.
  Entries readme_;
  Entries help_;

 private slots:
  void initTestCase() {
    man_ = manEntries(readFile(QStringLiteral(TOLVANE_SOURCE_DIR "/data/tolvane.1.in")));
    readme_ = readmeEntries(readFile(QStringLiteral(TOLVANE_SOURCE_DIR "/README.md")));
    help_ = helpEntries();
    QVERIFY(!man_.isEmpty());
    QVERIFY(!readme_.isEmpty());
    QVERIFY(!help_.isEmpty());
  }

  // An option missing from a text, or one the program no longer has.
  void everyOptionOnceEverywhere() {
    // Because keys() is sorted, one comparison catches both options a text lacks and options it
    // names that --help does not.
    const QStringList options = help_.keys();
    QCOMPARE(namedOptions(man_), options);
    QCOMPARE(namedOptions(readme_), options);
  }

  void settingsAsTheTableSaysThem_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<Facts>("facts");
    // newRow takes a C string, so the row is named from the option view's data.
    for (const Setting* s : {&kSheetsSetting, &kMaxDenSetting, &kMaxAnswerDenSetting, &kMaxWholeSetting})
      QTest::newRow(s->option.data()) << text(s->option) << numberFacts(*s);
    QTest::newRow("per-sheet") << text(kPerSheetSetting.option) << perSheetFacts();
    QTest::newRow("reduced") << text(kReducedSetting.option) << reducedFacts();
    // Paper and category are not in the settings table, so their option names are written out
    // here.
    QTest::newRow("paper") << QStringLiteral("paper") << paperFacts();
    QTest::newRow("category") << QStringLiteral("category") << categoryFacts();
  }
  void settingsAsTheTableSaysThem() {
    QFETCH(QString, option);
    QFETCH(Facts, facts);
    const auto says = [&option](const Entries& entries, const QStringList& wanted, const char* where) {
      // An option missing from a text gives an empty entry, so each of its facts fails.
      const QString entry = entries.value(option);
      for (const QString& fact : wanted) {
        if (!entry.contains(fact))
          QFAIL(qPrintable(QStringLiteral("%1 does not say \"%2\" for --%3:\n%4").arg(where, fact, option, entry)));
      }
    };
    says(man_, facts.man, "the man page");
    // QFAIL only leaves the lambda, so the test stops here after the first text that fails.
    if (QTest::currentTestFailed()) return;
    says(readme_, facts.readme, "README");
    if (QTest::currentTestFailed()) return;
    says(help_, facts.help, "--help");
  }
};

// Runs the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(DocumentedOptionsTest)
#include "test_documented_options.moc"
