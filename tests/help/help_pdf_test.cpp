/*
 * Builds the manual as a PDF, reads it back as text, words and page data, and compares that with
 * the guide catalogue it was made from. One fixture shares a single built document among the tests
 * that only read it, while another points the HelpPdf instance at temporary folders to test saving
 * and its failures. The last test skips the PDF reader and measures the marks that the layout
 * places. Expected texts go through HelpPdf::txt before they are searched for, so they carry the
 * same character replacements as the document.
 */
#include "help/help_pdf.h"
#include "core/app_version.h"
#include "core/user_error.h"
#include "help/guide_catalogue.h"
#include "help/help_pdf_layout.h"
#include "support/pdf_reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QRegularExpression kFooter(QStringLiteral("Tavrin - Manual - página (\\d+) de (\\d+)"));

// Takes out the page footers and turns each run of line and page breaks into one space, so a
// sentence that wraps or continues on the next page can be found whole. The footer becomes a
// space, not nothing, so the words around it stay apart.
QString normalised(QString text) {
    return text.replace(kFooter, QStringLiteral(" ")).simplified();
}

// What a guide shows, in reading order, as the manual writes it.
QStringList textsOf(const Guide& guide) {
    QStringList texts = {guide.title, guide.summary};
    for (const Block& block : guide.blocks) {
        switch (block.kind) {
            case BlockKind::heading:
            case BlockKind::paragraph:
                texts << block.text;
                break;
            case BlockKind::steps:
                // Numbering starts again at 1 in each block: the items "Uno" and "Dos" are
                // expected as "1. Uno" and "2. Dos".
                for (qsizetype i = 0; i < block.items.size(); ++i)
                    texts << QStringLiteral("%1. ").arg(i + 1) + block.items[i];
                break;
            case BlockKind::points:
                for (const QString& item : block.items)
                    texts << QStringLiteral("- ") + item;
                break;
            case BlockKind::fields:
                // Field and value are separate entries, so they have to follow each other but need
                // not be adjacent in the extracted text.
                for (const auto& [field, value] : block.fields)
                    texts << field << value;
                break;
            case BlockKind::note: {
                // A new note level needs its label here, because value() returns an empty string
                // for a level that is not listed.
                static const QHash<NoteLevel, QString> labels = {
                    {NoteLevel::tip, QStringLiteral("DATO:")},
                    {NoteLevel::caution, QStringLiteral("OJO:")},
                    {NoteLevel::danger, QStringLiteral("IMPORTANTE:")}};
                texts << labels.value(block.level) + QLatin1Char(' ') + block.text;
                break;
            }
        }
    }
    return texts;
}

}  // namespace

// Builds the document once for the whole suite and keeps it in static members. The tests share
// both objects and must not change them.
class HelpPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fixed date makes the opening line predictable: it must read "5 de marzo de 2026".
        pdf = new QByteArray(HelpPdf::build(QDate(2026, 3, 5)));
        text = new QString(PdfReader::text(*pdf, false));
    }
    static void TearDownTestSuite() {
        delete pdf;
        delete text;
    }

    // Gives 0 when the reader's output has no page count, which the caller's check for more than
    // two pages then reports.
    static int pageCount() {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfReader::info(*pdf));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // Each of `texts` in `haystack`, one after the other from `from`; where
    // the last one ends, or -1 after a failure.
    static qsizetype expectInOrder(const QString& haystack, const QStringList& texts,
                                   qsizetype from = 0) {
        for (const QString& wanted : texts) {
            // The haystack has its whitespace collapsed, so the wanted text needs the same
            // treatment to match.
            const QString plain = HelpPdf::txt(wanted).simplified();
            const qsizetype at = haystack.indexOf(plain, from);
            if (at < 0) {
                ADD_FAILURE() << "not found in order: " << plain.toStdString();
                return -1;
            }
            // Continues behind the match, so a text that is wanted twice must also appear twice. A
            // match of 5 characters at 10 makes the next search start at 15.
            from = at + plain.size();
        }
        return from;
    }

    static inline QByteArray* pdf = nullptr;
    static inline QString* text = nullptr;
};

TEST_F(HelpPdfTest, IsLetterSizedWithEveryPageNumberedOfTheRealTotal) {
    const QString info = PdfReader::info(*pdf);
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    const int pages = pageCount();
    ASSERT_GT(pages, 2);
    // Pages are split at form feeds. Skipping empty parts drops the piece after a closing form
    // feed, which would otherwise count as a page.
    const QStringList sheets = text->split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Must hold before the loop, which indexes the sheets by page number.
    ASSERT_EQ(sheets.size(), pages);
    for (int k = 1; k <= pages; ++k)
        EXPECT_TRUE(sheets[k - 1].contains(
            QStringLiteral("Tavrin - Manual - página %1 de %2").arg(k).arg(pages)))
            << "page " << k;
}

TEST_F(HelpPdfTest, OpensWithTitleVersionAndContentsInCatalogueOrder) {
    const QString flat = normalised(*text);
    QStringList opening = {QStringLiteral("Tavrin"), QStringLiteral("Manual de uso"),
                           QStringLiteral("Versión ") + AppVersion::text() +
                               QStringLiteral(" - generado el 5 de marzo de 2026"),
                           QStringLiteral("Contenido")};
    for (const auto& [category, inCategory] : guidesByCategory()) {
        opening << categoryHeading(category);
        for (const Guide& guide : inCategory)
            opening << QStringLiteral("- ") + guide.title;
    }
    // Four opening lines, nine category headings and one entry for each guide. The search below
    // takes its expectations from the same grouping, so it would not notice a guide that the
    // grouping leaves out; this count does.
    EXPECT_EQ(opening.size(), 4 + 9 + guides().size());
    expectInOrder(flat, opening);
}

TEST_F(HelpPdfTest, CarriesEveryTextOfEveryGuideInOrder) {
    const QString flat = normalised(*text);
    // The body starts after the contents' last entry.
    qsizetype at = expectInOrder(
        flat, {QStringLiteral("Contenido"), QStringLiteral("- ") + guides().last().title});
    for (const auto& [category, inCategory] : guidesByCategory()) {
        // The body prints category headings in capitals, unlike the contents.
        at = expectInOrder(flat, {categoryHeading(category).toUpper()}, at);
        for (const Guide& guide : inCategory) {
            SCOPED_TRACE(guide.id.toStdString());
            at = expectInOrder(flat, textsOf(guide), at);
            // Without a valid position the later guides cannot be searched for in order, so the
            // first failure ends the test.
            if (at < 0)
                return;
        }
    }
    EXPECT_TRUE(flat.contains(QStringLiteral("FACTURACIÓN SAR")));
}

TEST_F(HelpPdfTest, KeepsToPlainCharacters) {
    // Looks at the extracted text as a whole, so a character that reaches the page by a way other
    // than the guides' texts is caught too.
    for (const char* banned : {"•", "·", "—", "–", "→", "…", "“", "”", "‘", "’"})
        EXPECT_FALSE(text->contains(QString::fromUtf8(banned))) << banned;
    for (const char* kept : {"¿", "ñ", "«", "»", "ó"})
        EXPECT_TRUE(text->contains(QString::fromUtf8(kept))) << kept;
}

TEST_F(HelpPdfTest, NothingCrossesTheMargins) {
    const QList<PdfReader::Word> words = PdfReader::words(*pdf);
    ASSERT_FALSE(words.isEmpty());
    // How far a word's box may pass an edge and still be accepted.
    constexpr double kSlack = 0.6;
    QSet<int> pagesWithFooter;
    for (const PdfReader::Word& word : words) {
        EXPECT_LE(word.box.right(), HelpPdfLayout::contentRight() + kSlack)
            << word.text.toStdString() << " on page " << word.page;
        EXPECT_GE(word.box.left(), HelpPdfLayout::kLeft - kSlack) << word.text.toStdString();
        EXPECT_GE(word.box.top(), HelpPdfLayout::kTop - kSlack) << word.text.toStdString();
        // A word that reaches below the content area has to lie there entirely and belong to the
        // footer. One that straddles the edge fails the check on its top.
        if (word.box.bottom() > HelpPdfLayout::contentBottom() + kSlack) {
            EXPECT_GE(word.box.top(), HelpPdfLayout::contentBottom())
                << word.text.toStdString() << " on page " << word.page;
            // The page numbers are not in the fixed text, so a word is also accepted when it reads
            // as a positive number; toInt() gives 0 for other text.
            EXPECT_TRUE(QStringLiteral("Tavrin - Manual - página de").contains(word.text) ||
                        word.text.toInt() > 0)
                << word.text.toStdString() << " below the content on page " << word.page;
            // A set counts a page once however many footer words it has, so its size can be
            // compared with the page count.
            pagesWithFooter.insert(word.page);
        }
    }
    EXPECT_EQ(pagesWithFooter.size(), pageCount());
}

TEST_F(HelpPdfTest, FirstPagesInTheGallery) {
    PdfReader::renderToGallery(*pdf, QStringLiteral("help-manual"), 2);
}

// Each test gets two fresh temporary folders and hands them to the shared HelpPdf instance in
// place of the real ones.
class HelpPdfSave : public ::testing::Test {
protected:
    // The instance outlives the test, so the test's functions are replaced by empty ones. This
    // runs before the temporary folders are removed, since members are destroyed after the
    // destructor's body.
    ~HelpPdfSave() override { HelpPdf::instance().useFolders({}, {}); }

    void useFolders(const QString& documents) {
        const QString support = appSupport.path();
        // The lambdas hold copies of the paths and so do not refer to the fixture or to the
        // argument.
        HelpPdf::instance().useFolders([documents] { return documents; },
                                       [support] { return support; });
    }

    QTemporaryDir documents;
    QTemporaryDir appSupport;
};

TEST_F(HelpPdfSave, WritesIntoDocumentsTavrinAndReplacesTheFile) {
    useFolders(documents.path());
    const QString path = HelpPdf::instance().save();
    EXPECT_EQ(path, QDir(documents.path()).filePath(QStringLiteral("Tavrin/Manual-Tavrin.pdf")));
    EXPECT_EQ(HelpPdf::instance().save(), path);
    const QDir folder(QDir(documents.path()).filePath(QStringLiteral("Tavrin")));
    // Exactly one name is expected, so a second copy under another name fails here.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Manual-Tavrin.pdf")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(HelpPdfSave, WithoutDocumentsFolderGoesToApplicationSupport) {
    useFolders(QString());
    EXPECT_EQ(HelpPdf::instance().save(),
              QDir(appSupport.path()).filePath(QStringLiteral("Tavrin/Manual-Tavrin.pdf")));
}

TEST_F(HelpPdfSave, FailedWriteKeepsTheEarlierManual) {
    useFolders(documents.path());
    const QString path = HelpPdf::instance().save();
    // Cutting the file to 100 bytes marks it: if the failing save touched it, the size would
    // differ at the end.
    QFile::resize(path, 100);
    // Where the new bytes would go first stands a folder: the write fails.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".tmp")));
    EXPECT_THROW(HelpPdf::instance().save(), UserError);
    EXPECT_EQ(QFileInfo(path).size(), 100);
}

TEST_F(HelpPdfSave, FolderThatCannotBeMadeIsAnError) {
    useFolders(documents.path());
    // A plain file takes the name that the folder needs, so the folder cannot be created.
    QFile blocker(QDir(documents.path()).filePath(QStringLiteral("Tavrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        HelpPdf::instance().save();
        ADD_FAILURE() << "saved over a file standing where the folder goes";
    } catch (const UserError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Tavrin"))) << error.what();
    }
}

TEST(HelpPdfLayout, EveryMarkStaysInsideTheContentArea) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit of the writer is one point.
    writer.setResolution(72);
    HelpPdfLayout layout(&writer);
    const QList<HelpPdfLayout::Page> pages =
        layout.layout(QStringLiteral("1.0"), QStringLiteral("hoy"));
    ASSERT_GT(pages.size(), 2);
    for (qsizetype k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_FALSE(pages[k].isEmpty());
        for (const HelpPdfLayout::Mark& mark : pages[k]) {
            // A mark without a fill is text, and its position is the start of the baseline, so its
            // top lies one ascent higher. With y at 100, an ascent of 10 and a height of 13, the
            // area runs from 90 to 103.
            const QRectF area =
                mark.fill.isNull()
                    ? QRectF(mark.at.x(), mark.at.y() - QFontMetricsF(mark.font, &writer).ascent(),
                             QFontMetricsF(mark.font, &writer).horizontalAdvance(mark.text),
                             QFontMetricsF(mark.font, &writer).height())
                    : mark.fill;
            EXPECT_GE(area.top(), HelpPdfLayout::kTop - 0.01) << mark.text.toStdString();
            EXPECT_LE(area.bottom(), HelpPdfLayout::contentBottom() + 0.01)
                << mark.text.toStdString();
            EXPECT_LE(area.right(), HelpPdfLayout::contentRight() + 0.01)
                << mark.text.toStdString();
        }
    }
    // The footer sits under the content, right-aligned to the margin.
    const HelpPdfLayout::Mark footer = layout.footer(3, 18);
    EXPECT_EQ(footer.text, QStringLiteral("Tavrin - Manual - página 3 de 18"));
    EXPECT_GT(footer.at.y() - QFontMetricsF(footer.font, &writer).ascent(),
              HelpPdfLayout::contentBottom());
    EXPECT_NEAR(footer.at.x() + QFontMetricsF(footer.font, &writer).horizontalAdvance(footer.text),
                HelpPdfLayout::contentRight(), 0.01);
}
