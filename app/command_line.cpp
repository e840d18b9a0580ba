#include "command_line.h"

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
std::variant<int, UsageError> intOption(const QCommandLineParser& parser, const QString& option,
                                        Range range) {
  const QString text = parser.value(option);
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < range.low || value > range.high) return badValue(option, text, rangeText(range));
  return value;
}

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
      valueOption(kSheets, QStringLiteral("作成枚数 1〜100"), QStringLiteral("N")),
      valueOption(kPerSheet, QStringLiteral("１枚あたりの問題数 5, 10, 15, 20, 30"), QStringLiteral("N")),
      valueOption(kMaxDen, QStringLiteral("問題最大分母 3〜40"), QStringLiteral("N")),
      valueOption(kMaxAnswerDen, QStringLiteral("答え最大分母 3〜60"), QStringLiteral("N")),
      valueOption(kMaxWhole, QStringLiteral("最大整数 2〜50"), QStringLiteral("N")),
      valueOption(kReduced, QStringLiteral("結果約分 any（混合）, yes（あり）, no（なし）"), QStringLiteral("any|yes|no")),
      QCommandLineOption(kNoName, QStringLiteral("名前の欄を印刷しない")),
      QCommandLineOption(kNoAnswers, QStringLiteral("答えを印刷しない")),
      valueOption(kPreset, QStringLiteral("用紙の大きさ 1〜8（省略時は出力先の用紙）"), QStringLiteral("N")),
      valueOption(kPdf, QStringLiteral("PDF ファイルに出力する"), QStringLiteral("FILE")),
      valueOption(kPrinter, QStringLiteral("CUPS のプリンタに出力する"), QStringLiteral("NAME")),
      valueOption(kTrace, QStringLiteral("描画の記録をファイルに書く"), QStringLiteral("FILE")),
      valueOption(kSeed, QStringLiteral("乱数の種（同じ種と設定なら同じプリントになる）"), QStringLiteral("N")),
  });
  parser.addHelpOption();

  if (!parser.parse(arguments)) return UsageError{parser.errorText()};
  if (!parser.positionalArguments().isEmpty())
    return UsageError{QStringLiteral("余分な引数「%1」があります").arg(parser.positionalArguments().first())};

  if (parser.isSet(QStringLiteral("help"))) return ShowHelp{parser.helpText()};
  if (parser.isSet(kList)) return ListCategories{};
  if (!parser.isSet(kCategory)) {
    const QStringList given = parser.optionNames();
    if (!given.isEmpty())
      return UsageError{QStringLiteral("--%1 は --category と一緒に使います").arg(given.first())};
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

  struct IntSetting {
    const QString& option;
    Range range;
    int* target;
  };
  const IntSetting intSettings[] = {
      {kSheets, {1, 100}, &request.settings.sheets},
      {kMaxDen, {3, 40}, &request.settings.maxDen},
      {kMaxAnswerDen, {3, 60}, &request.settings.maxAnswerDen},
      {kMaxWhole, {2, 50}, &request.settings.maxWhole},
      {kPreset, {1, 8}, &request.settings.pagePreset},
  };
  for (const IntSetting& setting : intSettings) {
    if (!parser.isSet(setting.option)) continue;
    auto value = intOption(parser, setting.option, setting.range);
    if (auto* error = std::get_if<UsageError>(&value)) return *error;
    *setting.target = std::get<int>(value);
  }

  if (parser.isSet(kPerSheet)) {
    const QString text = parser.value(kPerSheet);
    const QStringList allowed{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                              QStringLiteral("20"), QStringLiteral("30")};
    const auto index = allowed.indexOf(text);
    if (index < 0) return badValue(kPerSheet, text, allowed.join(QStringLiteral(", ")));
    request.problemsPerSheetIndex = int(index);
  }

  if (parser.isSet(kReduced)) {
    const QString text = parser.value(kReduced);
    const QStringList allowed{QStringLiteral("any"), QStringLiteral("yes"), QStringLiteral("no")};
    const auto index = allowed.indexOf(text);
    if (index < 0) return badValue(kReduced, text, allowed.join(QStringLiteral(", ")));
    request.settings.reductionFilter = int(index);
  }
  request.settings.nameLine = !parser.isSet(kNoName);
  request.settings.answers = !parser.isSet(kNoAnswers);

  int destinations = 0;
  for (const auto& [option, destination] : {std::pair{kPdf, Destination::Pdf}, std::pair{kPrinter, Destination::Printer},
                                            std::pair{kTrace, Destination::Trace}}) {
    if (!parser.isSet(option)) continue;
    ++destinations;
    request.destination = destination;
    request.target = parser.value(option);
    if (request.target.isEmpty()) return badValue(option, request.target, QStringLiteral("空でない名前"));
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

bool isHeadless(const Command& command) { return !std::holds_alternative<OpenWindow>(command); }

}  // namespace tolvane::app
