#include "app/command_line.h"

#include <QFile>
#include <algorithm>

#include <QCommandLineParser>

#include "core/categories.h"
#include "core/version.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::app {
namespace {

// The name the help and the version give the program, whatever it was started as.
const QString kProgramName = QStringLiteral("tolvane");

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
const QString kAnswerKey = QStringLiteral("answer-key");
const QString kPreset = QStringLiteral("preset");
const QString kPaper = QStringLiteral("paper");
const QString kPdf = QStringLiteral("pdf");
const QString kPrinter = QStringLiteral("printer");
const QString kTrace = QStringLiteral("trace");
const QString kSeed = QStringLiteral("seed");
const QString kHelpOption = QStringLiteral("help");
const QString kVersionOption = QStringLiteral("version");

struct Range {
  int low;
  int high;
};

QString rangeText(Range range) { return QStringLiteral("%1〜%2").arg(range.low).arg(range.high); }

// "（省略時は 25）", "（省略時は出力先の用紙）": a space only before numbers and Latin letters.
QString whenOmitted(const QString& value) {
  const bool latin = !value.isEmpty() && value.front().unicode() < 0x80;
  return QStringLiteral("（省略時は%1%2）").arg(latin ? QStringLiteral(" ") : QString(), value);
}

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
  // What an omitted option leaves, when the setting's default is not one of its numbers (UTF-8).
  const char* omitted = nullptr;
};

const IntSetting kIntSettings[] = {
    {kSheets, "作成枚数", {1, 100}, &print::SheetSettings::sheets},
    {kMaxDen, "問題最大分母", {3, 40}, &print::SheetSettings::maxDen},
    {kMaxAnswerDen, "答え最大分母", {3, 60}, &print::SheetSettings::maxAnswerDen},
    {kMaxWhole, "最大整数", {2, 50}, &print::SheetSettings::maxWhole},
    {kPreset, "用紙の大きさ", {1, 8}, &print::SheetSettings::pagePreset, "出力先の用紙"},
};

const QStringList kPerSheetValues{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                                  QStringLiteral("30")};
const QStringList kReducedValues{QStringLiteral("any"), QStringLiteral("yes"), QStringLiteral("no")};

QStringList paperNames() {
  QStringList names;
  for (const print::PaperSize& paper : print::kPaperSizes)
    names << QString::fromLatin1(paper.name.data(), qsizetype(paper.name.size()));
  return names;
}

QString categoryNumbersText() {
  QStringList numbers;
  for (const CategoryInfo& c : categories()) numbers << QString::number(c.button);
  numbers.sort();
  return numbers.join(QLatin1Char(' '));
}

QString intSettingDescription(const IntSetting& setting) {
  const QString omitted = setting.omitted != nullptr ? QString::fromUtf8(setting.omitted)
                                                     : QString::number(print::SheetSettings{}.*setting.field);
  return QString::fromUtf8(setting.label) + QLatin1Char(' ') + rangeText(setting.range) + whenOmitted(omitted);
}

// Every option the program takes, in the order the help lists them: the parser and the help both read this list.
QList<QCommandLineOption> commandLineOptions() {
  const auto valueOption = [](const QString& name, const QString& description, const QString& valueName) {
    return QCommandLineOption(name, description, valueName);
  };
  QList<QCommandLineOption> options{
      valueOption(kCategory, QStringLiteral("印刷する問題の種類（ボタン番号 10〜38）"), QStringLiteral("N")),
      QCommandLineOption(kList, QStringLiteral("問題の種類の一覧を表示する")),
  };
  for (const IntSetting& setting : kIntSettings)
    options << valueOption(setting.option, intSettingDescription(setting), QStringLiteral("N"));
  const int defaultPerSheet = print::kDefaultRowsPerSheet * print::kDefaultColumnsPerSheet;
  options << QList<QCommandLineOption>{
      valueOption(kPaper,
                  QStringLiteral("用紙 ") + paperNames().join(QStringLiteral(", ")) +
                      QStringLiteral("（B5, B4 は JIS）") + whenOmitted(QStringLiteral("出力先の用紙")),
                  QStringLiteral("NAME")),
      valueOption(kPerSheet,
                  QStringLiteral("１枚あたりの問題数 ") + kPerSheetValues.join(QStringLiteral(", ")) +
                      whenOmitted(QString::number(defaultPerSheet)),
                  QStringLiteral("N")),
      valueOption(kReduced,
                  QStringLiteral("結果約分 any（混合）, yes（あり）, no（なし）") +
                      whenOmitted(kReducedValues.value(print::SheetSettings{}.reductionFilter)),
                  QStringLiteral("any|yes|no")),
      QCommandLineOption(kNoName, QStringLiteral("名前の欄を印刷しない")),
      QCommandLineOption(kNoAnswers, QStringLiteral("答えを印刷しない")),
      QCommandLineOption(kAnswerKey, QStringLiteral("解答を別紙に: 答えのない問題と、その解答の2ページずつ印刷する")),
      valueOption(kPdf, QStringLiteral("PDF ファイルに出力する"), QStringLiteral("FILE")),
      valueOption(kPrinter, QStringLiteral("CUPS のプリンタに出力する"), QStringLiteral("NAME")),
      valueOption(kTrace, QStringLiteral("描画の記録をファイルに書く"), QStringLiteral("FILE")),
      valueOption(kSeed, QStringLiteral("乱数の種（同じ種と設定なら同じプリントになる）"), QStringLiteral("N")),
      QCommandLineOption({QStringLiteral("h"), kHelpOption}, QStringLiteral("この説明を表示する")),
      QCommandLineOption({QStringLiteral("v"), kVersionOption}, QStringLiteral("版を表示する")),
  };
  return options;
}

// "-h, --help", "--pdf <FILE>": an option as the help shows it.
QString optionSyntax(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names())
    names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
  QString syntax = names.join(QStringLiteral(", "));
  if (!option.valueName().isEmpty()) syntax += QStringLiteral(" <%1>").arg(option.valueName());
  return syntax;
}

QString helpText(const QList<QCommandLineOption>& options) {
  qsizetype width = 0;
  for (const QCommandLineOption& option : options) width = std::max(width, optionSyntax(option).size());
  QString text = QStringLiteral(
                     "使い方: %1 [オプション]\n"
                     "\n"
                     "オプションがなければウィンドウを開きます。--category があればウィンドウを開かずに印刷します。\n"
                     "終了状態: 0 印刷した, 1 何も印刷しなかった（理由は標準エラー）, 2 オプションの誤り\n"
                     "\n"
                     "オプション:\n")
                     .arg(kProgramName);
  // Option names are ASCII, so padding in characters lines the descriptions up.
  for (const QCommandLineOption& option : options)
    text +=
        QStringLiteral("  ") + optionSyntax(option).leftJustified(width + 2) + option.description() + QLatin1Char('\n');
  return text;
}

QString versionText() {
  return kProgramName + QLatin1Char(' ') + QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size()));
}

// Why QCommandLineParser::parse() refused the arguments, said in our words: the first argument at fault,
// read the way the parser reads it (a value option takes the next argument, whatever it is; "--" ends options).
UsageError parseFailure(const QStringList& arguments, const QList<QCommandLineOption>& options,
                        const QCommandLineParser& parser) {
  const auto find = [&](const QString& name) -> const QCommandLineOption* {
    for (const QCommandLineOption& option : options)
      if (option.names().contains(name)) return &option;
    return nullptr;
  };
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QStringLiteral("--")) break;
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) continue;
    const QString typed = argument.section(QLatin1Char('='), 0, 0);
    const QString name = typed.mid(typed.startsWith(QStringLiteral("--")) ? 2 : 1);
    const bool valueAttached = typed.size() < argument.size();
    const QCommandLineOption* option = find(name);
    if (option == nullptr) return {QStringLiteral("不明なオプション「%1」です（--help で一覧）").arg(typed)};
    if (option->valueName().isEmpty()) {
      if (valueAttached) return {QStringLiteral("%1 に値は付けられません").arg(typed)};
    } else if (!valueAttached) {
      if (i + 1 == arguments.size()) return {QStringLiteral("%1 には値が要ります").arg(typed)};
      ++i;
    }
  }
  // Not a case read above: Qt's own words, as a detail.
  return {QStringLiteral("オプションを読めません（%1）").arg(parser.errorText())};
}

}  // namespace

Command parseCommandLine(const QStringList& arguments) {
  const QList<QCommandLineOption> options = commandLineOptions();
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions(options);

  if (!parser.parse(arguments)) return parseFailure(arguments, options, parser);
  if (!parser.positionalArguments().isEmpty())
    return UsageError{QStringLiteral("余分な引数「%1」があります").arg(parser.positionalArguments().first())};

  if (parser.isSet(kHelpOption)) return ShowHelp{helpText(options)};
  if (parser.isSet(kVersionOption)) return ShowVersion{versionText()};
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
  request.settings.answerKey = parser.isSet(kAnswerKey);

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

  if (parser.isSet(kPaper)) {
    const QString text = parser.value(kPaper);
    const auto named = std::find_if(print::kPaperSizes.begin(), print::kPaperSizes.end(), [&](const auto& paper) {
      return text.compare(QLatin1String(paper.name.data(), qsizetype(paper.name.size())), Qt::CaseInsensitive) == 0;
    });
    if (named == print::kPaperSizes.end()) return badValue(kPaper, text, paperNames().join(QStringLiteral(", ")));
    if (parser.isSet(kPreset))
      return UsageError{QStringLiteral("--paper と --preset は一緒に使えません（どちらか一つにしてください）")};
    if (request.destination != Destination::Pdf && request.destination != Destination::Printer)
      return UsageError{QStringLiteral("--paper は --pdf か --printer と一緒に使います")};
    request.paper = named->paper;
  }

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

// The bytes given for `--option VALUE` or `--option=VALUE`, the last time it is given. One dash
// works as well as two, as in the parser.
QByteArray rawValue(const QList<QByteArray>& rawArguments, const QString& option) {
  const QByteArray name = option.toLatin1();
  QByteArray value;
  for (qsizetype i = 1; i < rawArguments.size(); ++i) {
    const QByteArray& argument = rawArguments[i];
    if (argument == "--") break;
    const QByteArray flag = (argument.startsWith("--") ? "--" : "-") + name;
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
