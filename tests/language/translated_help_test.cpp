// How To Play in the language spoken: each shipped language shows a page of its own, an open help
// window follows a change of language, and every translated page keeps the English page's
// outline (its sections and their anchors, paragraphs, list items and table rows, its links and
// the names of files, folders and commands) and names the menu items and buttons as the game
// shows them in that language.

#include "WindowTestSupport.h"

#include "forms/LanguageMenu.h"
#include "forms/StatisticsWindow.h"
#include "language/LanguagePick.h"
#include "language/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <map>
#include <string>
#include <vector>

namespace orbolith::testing {
namespace {

const QString EnglishPage = QStringLiteral(":/help/orbil.html");

QString pageOf(std::string_view code) {
    return QStringLiteral(":/help/") + QString::fromLatin1(code.data(), qsizetype(code.size())) +
           QStringLiteral("/orbil.html");
}

QString sourceOf(const QString& page) {
    QFile file(page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The language the page declares in <html lang="...">.
QString declaredLanguage(const QString& page) {
    static const QRegularExpression lang(QStringLiteral("<html\\s+lang=\"([^\"]*)\""));
    return lang.match(sourceOf(page)).captured(1);
}

// The page as the help viewer reads it.
std::unique_ptr<QTextDocument> documentOf(const QString& page) {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(sourceOf(page));
    return document;
}

// One line per section (a heading and what follows it up to the next heading): its level, its
// anchors and how many paragraphs, list items and table rows it holds.
struct Outline {
    std::vector<std::string> sections;
    std::vector<std::string> links;    // the page's own links (#...), in order
    std::vector<std::string> literals; // the typewriter texts: files, folders, commands, codes
};

struct SectionCount {
    std::string heading;
    int paragraphs = 0;
    int listItems = 0;
    std::string tables;
};

std::string describe(const SectionCount& section) {
    return section.heading + ": " + std::to_string(section.paragraphs) + " paragraphs, " +
           std::to_string(section.listItems) + " list items, tables [" + section.tables + "]";
}

std::string headingOf(const QTextBlock& block) {
    std::string heading = "h" + std::to_string(block.blockFormat().headingLevel());
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        for (const QString& name : fragment.fragment().charFormat().anchorNames()) {
            heading += " #" + name.toStdString();
        }
    }
    return heading;
}

void collectLinksAndLiterals(const QTextDocument& document, Outline& outline) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.anchorHref().startsWith(u'#')) {
                outline.links.push_back(format.anchorHref().toStdString());
            }
            // <tt> as the viewer reads it.
            if (format.fontFamilies().toStringList().contains(QStringLiteral("monospace"))) {
                outline.literals.push_back(fragment.fragment().text().toStdString());
            }
        }
    }
}

Outline outlineOf(const QString& page) {
    const std::unique_ptr<QTextDocument> document = documentOf(page);
    std::vector<SectionCount> sections(1, SectionCount{"before the first heading", 0, 0, {}});
    for (auto item = document->rootFrame()->begin(); !item.atEnd(); ++item) {
        if (const auto* table = qobject_cast<QTextTable*>(item.currentFrame())) {
            sections.back().tables += std::to_string(table->rows()) + " rows ";
            continue;
        }
        const QTextBlock block = item.currentBlock();
        if (block.blockFormat().headingLevel() > 0) {
            sections.push_back({headingOf(block), 0, 0, {}});
        } else if (block.textList() != nullptr) {
            ++sections.back().listItems;
        } else if (!block.text().trimmed().isEmpty()) {
            ++sections.back().paragraphs;
        }
    }
    Outline outline;
    for (const SectionCount& section : sections) {
        outline.sections.push_back(describe(section));
    }
    collectLinksAndLiterals(*document, outline);
    return outline;
}

// A caption as the page quotes it: without its access key's "&", its shortcut ("\tCtrl++",
// "    F2") or a closing colon.
QString quoted(QString caption) {
    caption = caption.section(u'\t', 0, 0).remove(u'&');
    caption.remove(QRegularExpression(QStringLiteral("\\s{2,}.*$")));
    caption = caption.trimmed();
    if (caption.endsWith(u':')) {
        caption.chop(1);
    }
    return caption.trimmed();
}

void collectMenu(const QMenu& menu, std::map<QString, QString>& captions) {
    captions[menu.objectName()] = quoted(menu.title());
    for (const QAction* item : menu.actions()) {
        if (item->menu() != nullptr) {
            collectMenu(*item->menu(), captions);
        } else if (!item->isSeparator()) {
            captions[item->objectName()] = quoted(item->text());
        }
    }
}

// Texts the page quotes that are not menu items or buttons, as the game shows them: a prefix and
// the catalogue's text.
struct QuotedText {
    const char* prefix;
    const char* context;
    const char* source;
};
constexpr QuotedText OtherQuotedTexts[] = {
    {"", "RankingFormLink", "&Copy Address"}, {"", "RankingFormLink", "Send Code in Web Browser"},
    {"", "HighScoreWindow", "Best Game:"},    {"", "orbolith::HighScoreWindow", "None"},
    {"A1", "AccessibleNames", ", empty"},     {"D5", "AccessibleNames", ", red ball"},
};

bool isStandardButton(QAbstractButton& button) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(button.parent());
    return box != nullptr && box->standardButton(&button) != QDialogButtonBox::NoButton;
}

class TranslatedHelpPage : public GameWindowTest {
protected:
    void SetUp() override {
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "C"); // the system language is English
        GameWindowTest::SetUp();
        speakChosenLanguage(session(), translations);
    }
    void TearDown() override {
        translations.apply({});
        GameWindowTest::TearDown();
    }

    void choose(std::string_view code) {
        Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
        control<QAction>(QStringLiteral("mnuLanguage_") +
                         QString::fromLatin1(code.data(), qsizetype(code.size())))
            ->trigger();
    }
    QTextBrowser* openHelp() {
        control<QAction>(QStringLiteral("mnuHow"))->trigger();
        auto* help = gameWindow->findChild<QTextBrowser*>(QStringLiteral("helpViewer"));
        EXPECT_NE(help, nullptr);
        return help;
    }

    // Every caption of the game window's menus, the high-score window's and the statistics
    // window's buttons, and the other texts the page quotes, by the object's name, in the
    // language spoken now.
    std::map<QString, QString> captionsShown() {
        std::map<QString, QString> captions;
        Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
        for (const QAction* title : gameWindow->menuBar()->actions()) {
            collectMenu(*title->menu(), captions);
        }
        StatisticsWindow statistics(session().records(), gameWindow.get());
        statistics.show();
        for (const QWidget* window :
             {static_cast<QWidget*>(highScoreWindow.get()), static_cast<QWidget*>(&statistics)}) {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (isStandardButton(*button)) {
                    continue; // its words are Qt's own, from Qt's catalogues
                }
                captions[button->objectName() + u'@' + window->objectName()] =
                    quoted(button->text());
            }
        }
        for (const QuotedText& text : OtherQuotedTexts) {
            captions[QString::fromLatin1(text.context) + u'/' + QString::fromUtf8(text.source)] =
                QString::fromLatin1(text.prefix) +
                quoted(QCoreApplication::translate(text.context, text.source));
        }
        return captions;
    }

    Translations translations{QStringList{QStringLiteral(ORBOLITH_QM_FOLDER)}};
};

TEST_F(TranslatedHelpPage, eachLanguageShowsItsOwnPageAndTheOpenWindowFollowsTheChoice) {
    const QString englishTitle =
        documentOf(EnglishPage)->metaInformation(QTextDocument::DocumentTitle);
    QTextBrowser* help = nullptr;
    for (const ShippedLanguage& language : ShippedLanguages) {
        const std::string code(language.code);
        SCOPED_TRACE(code);
        choose(code);
        if (help == nullptr) {
            help = openHelp(); // opened once, in the first language; then it follows each choice
            ASSERT_NE(help, nullptr);
        }
        const QString page = pageOf(code);
        EXPECT_EQ(help->source(), QUrl(QStringLiteral("qrc") + page));
        EXPECT_EQ(help->toPlainText(), documentOf(page)->toPlainText());
        EXPECT_EQ(declaredLanguage(page), QString::fromStdString(code).replace(u'_', u'-'));
        EXPECT_EQ(help->windowTitle(),
                  documentOf(page)->metaInformation(QTextDocument::DocumentTitle));
        EXPECT_NE(help->windowTitle(), englishTitle);
        EXPECT_EQ(openHelp(), help) << "How To Play shows the same window again";
        EXPECT_EQ(help->source(), QUrl(QStringLiteral("qrc") + page));
    }
    choose(EnglishCode);
    EXPECT_EQ(help->source(), QUrl(QStringLiteral("qrc") + EnglishPage));
    EXPECT_EQ(declaredLanguage(EnglishPage), QStringLiteral("en"));
    EXPECT_EQ(help->windowTitle(), englishTitle);
}

TEST_F(TranslatedHelpPage, everyTranslationKeepsTheEnglishPagesOutlineLinksAndLiterals) {
    const Outline english = outlineOf(EnglishPage);
    ASSERT_GE(english.sections.size(), 16U);
    ASSERT_GE(english.links.size(), 15U);
    ASSERT_GE(english.literals.size(), 15U);
    for (const ShippedLanguage& language : ShippedLanguages) {
        SCOPED_TRACE(std::string(language.code));
        const Outline translated = outlineOf(pageOf(language.code));
        EXPECT_EQ(translated.sections, english.sections);
        EXPECT_EQ(translated.links, english.links);
        EXPECT_EQ(translated.literals, english.literals);
    }
}

TEST_F(TranslatedHelpPage, namesTheMenuItemsAndButtonsAsTheCataloguesDo) {
    const QString englishText = documentOf(EnglishPage)->toPlainText();
    std::map<QString, QString> quotedInEnglish;
    for (const auto& [name, caption] : captionsShown()) {
        if (!caption.isEmpty() && englishText.contains(caption)) {
            quotedInEnglish.emplace(name, caption);
        }
    }
    // The items the page speaks of, found in the menus: the check below covers them.
    for (const char* name : {"mnuFile", "mnuShowLanding", "mnuHighContrast", "mnuZoom", "mnuLogin",
                             "mnuHigh", "mnuStatistics", "mnuMusic", "mnuSound21"}) {
        EXPECT_TRUE(quotedInEnglish.contains(QString::fromLatin1(name))) << name;
    }
    for (const ShippedLanguage& language : ShippedLanguages) {
        const std::string code(language.code);
        SCOPED_TRACE(code);
        choose(code);
        const QString text = documentOf(pageOf(code))->toPlainText();
        int translatedCaptions = 0;
        for (const auto& [name, caption] : captionsShown()) {
            const auto english = quotedInEnglish.find(name);
            if (english == quotedInEnglish.end() || caption == english->second) {
                continue; // not quoted, or not translated by the catalogue yet
            }
            ++translatedCaptions;
            EXPECT_TRUE(text.contains(caption))
                << name.toStdString() << ": the page does not quote \"" << caption.toStdString()
                << "\" (in English \"" << english->second.toStdString() << "\")";
        }
        EXPECT_GE(translatedCaptions, 10) << "the catalogue's captions were found";
    }
}

} // namespace
} // namespace orbolith::testing
