#include "command_line.h"

#include <QFile>

#include <QCommandLineParser>

#include "core/categories.h"

namespace tolvane::app {
namespace {

const QString kCategory = QStringLiteral("category");
const QString kList = QStringLiteral("list-categories");
const QString kSheets = QStringLiteral("sheets");
const QString kPerSheet = QStringLiteral("per-sheet");
const QString kMaxDen = QStringLiteral("max-den");
const QString kMaxAnswerDen = QStringLiteral("max-answer-den");
const QString kMaxWhole = QStringLiteral("max-whole");
const QString kReduced = QStringLiteral("reduced");
const QString kNoName = QStringLiteral("no-name");
const QString kNoAnswers = QStringLiteral("no-answers");
const QString kPreset = QStringLiteral("preset");
const QString kPdf = QStringLiteral("pdf");
const QString kPrinter = QStringLiteral("printer");
const QString kTrace = QStringLiteral("trace");
const QString kSeed = QStringLiteral("seed");

struct Range {
  int low;
  int high;
};

QString rangeText(Range range) { return QStringLiteral("%1〜%2").arg(range.low).arg(range.high); }

UsageError badValue(const QString& option, const QString& value, const QString& allowed) {
  return {QStringLiteral("--%1 の値「%2」は使えません（使える値: %3）").arg(option, value, allowed)};
}

// The option's integer value within range, or the error to report.
std::variant<int, UsageError> intOption(const QCommandLineParser& parser, const QString& option, Range range) {
  const QString text = parser.value(option);
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < range.low || value > range.high) return badValue(option, text, rangeText(range));
  return value;
}

// The option's value as an index into its allowed values, or the error to report.
std::variant<int, UsageError> choiceOption(const QCommandLineParser& parser, const QString& option,
                                           const QStringList& allowed) {
  const QString text = parser.value(option);
  const auto index = allowed.indexOf(text);
  if (index < 0) return badValue(option, text, allowed.join(QStringLiteral(", ")));
  return int(index);
}

// The settings given as a number within a range.
struct IntSetting {
  const QString& option;
  const char* label;  // UTF-8
  Range range;
  int print::SheetSettings::*field;
};

const IntSetting kIntSettings[] = {
    {kSheets, "作成枚数", {1, 100}, &print::SheetSettings::sheets},
    {kMaxDen, "問題最大分母", {3, 40}, &print::SheetSettings::maxDen},
    {kMaxAnswerDen, "答え最大分母", {3, 60}, &print::SheetSettings::maxAnswerDen},
    {kMaxWhole, "最大整数", {2, 50}, &print::SheetSettings::maxWhole},
    {kPreset, "用紙の大きさ（省略時は出力先の用紙）", {1, 8}, &print::SheetSettings::pagePreset},
};

const QStringList kPerSheetValues{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                                  QStringLiteral("30")};
const QStringList kReducedValues{QStringLiteral("any"), QStringLiteral("yes"), QStringLiteral("no")};

QString categoryNumbersText() {
  QStringList numbers;
  for (const CategoryInfo& c : categories()) numbers << QString::number(c.button);
  numbers.sort();
  return numbers.join(QLatin1Char(' '));
}

}  // namespace

Command parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const auto valueOption = [](const QString& name, const QString& description, const QString& valueName) {
    return QCommandLineOption(name, description, valueName);
  };
  parser.addOptions({
      valueOption(kCategory, QStringLiteral("印刷する問題の種類（ボタン番号 10〜38）"), QStringLiteral("N")),
      QCommandLineOption(kList, QStringLiteral("問題の種類の一覧を表示する")),
      valueOption(kPerSheet, QStringLiteral("１枚あたりの問題数 ") + kPerSheetValues.join(QStringLiteral(", ")),
                  QStringLiteral("N")),
      valueOption(kReduced, QStringLiteral("結果約分 any（混合）, yes（あり）, no（なし）"),
                  QStringLiteral("any|yes|no")),
      QCommandLineOption(kNoName, QStringLiteral("名前の欄を印刷しない")),
      QCommandLineOption(kNoAnswers, QStringLiteral("答えを印刷しない")),
      valueOption(kPdf, QStringLiteral("PDF ファイルに出力する"), QStringLiteral("FILE")),
      valueOption(kPrinter, QStringLiteral("CUPS のプリンタに出力する"), QStringLiteral("NAME")),
      valueOption(kTrace, QStringLiteral("描画の記録をファイルに書く"), QStringLiteral("FILE")),
      valueOption(kSeed, QStringLiteral("乱数の種（同じ種と設定なら同じプリントになる）"), QStringLiteral("N")),
  });
  for (const IntSetting& setting : kIntSettings)
    parser.addOption(valueOption(setting.option,
                                 QString::fromUtf8(setting.label) + QLatin1Char(' ') + rangeText(setting.range),
                                 QStringLiteral("N")));
  parser.addHelpOption();

  if (!parser.parse(arguments)) return UsageError{parser.errorText()};
  if (!parser.positionalArguments().isEmpty())
    return UsageError{QStringLiteral("余分な引数「%1」があります").arg(parser.positionalArguments().first())};

  if (parser.isSet(QStringLiteral("help"))) return ShowHelp{parser.helpText()};
  if (parser.isSet(kList)) return ListCategories{};
  if (!parser.isSet(kCategory)) {
    const QStringList given = parser.optionNames();
    if (!given.isEmpty()) return UsageError{QStringLiteral("--%1 は --category と一緒に使います").arg(given.first())};
    return OpenWindow{};
  }

  PrintRequest request;
  {
    const QString text = parser.value(kCategory);
    bool ok = false;
    const int button = text.toInt(&ok);
    if (!ok || findCategory(button) == nullptr) return badValue(kCategory, text, categoryNumbersText());
    request.category = button;
  }

  for (const IntSetting& setting : kIntSettings) {
    if (!parser.isSet(setting.option)) continue;
    auto value = intOption(parser, setting.option, setting.range);
    if (auto* error = std::get_if<UsageError>(&value)) return *error;
    request.settings.*setting.field = std::get<int>(value);
  }

  if (parser.isSet(kPerSheet)) {
    auto index = choiceOption(parser, kPerSheet, kPerSheetValues);
    if (auto* error = std::get_if<UsageError>(&index)) return *error;
    request.problemsPerSheetIndex = std::get<int>(index);
  }
  if (parser.isSet(kReduced)) {
    auto index = choiceOption(parser, kReduced, kReducedValues);
    if (auto* error = std::get_if<UsageError>(&index)) return *error;
    request.settings.reductionFilter = std::get<int>(index);
  }
  request.settings.nameLine = !parser.isSet(kNoName);
  request.settings.answers = !parser.isSet(kNoAnswers);

  int destinations = 0;
  for (const auto& [option, destination] :
       {std::pair{kPdf, Destination::Pdf}, std::pair{kPrinter, Destination::Printer},
        std::pair{kTrace, Destination::Trace}}) {
    if (!parser.isSet(option)) continue;
    ++destinations;
    request.destination = destination;
    request.target = parser.value(option);
    if (request.target.isEmpty()) return badValue(option, request.target, QStringLiteral("空でない名前"));
    request.targetPath = QFile::encodeName(request.target);
  }
  if (destinations > 1)
    return UsageError{QStringLiteral("出力先は --pdf, --printer, --trace のどれか一つだけにしてください")};

  if (parser.isSet(kSeed)) {
    const QString text = parser.value(kSeed);
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok) return badValue(kSeed, text, QStringLiteral("0〜18446744073709551615 の整数"));
    request.seed = seed;
  }
  return request;
}

namespace {

// The bytes given for `--option VALUE` or `--option=VALUE`, the last time it is given.
QByteArray rawValue(const QList<QByteArray>& rawArguments, const QString& option) {
  const QByteArray flag = "--" + option.toLatin1();
  QByteArray value;
  for (qsizetype i = 1; i < rawArguments.size(); ++i) {
    const QByteArray& argument = rawArguments[i];
    if (argument == "--") break;
    if (argument == flag && i + 1 < rawArguments.size())
      value = rawArguments[++i];
    else if (argument.startsWith(flag + '='))
      value = argument.mid(flag.size() + 1);
  }
  return value;
}

}  // namespace

Command parseCommandLine(const QList<QByteArray>& rawArguments) {
  QStringList arguments;
  for (const QByteArray& argument : rawArguments) arguments << QString::fromLocal8Bit(argument);
  Command command = parseCommandLine(arguments);
  if (auto* request = std::get_if<PrintRequest>(&command)) {
    if (request->destination == Destination::Pdf) request->targetPath = rawValue(rawArguments, kPdf);
    if (request->destination == Destination::Trace) request->targetPath = rawValue(rawArguments, kTrace);
  }
  return command;
}

bool isHeadless(const Command& command) { return !std::holds_alternative<OpenWindow>(command); }

}  // namespace tolvane::app
