/*
 * Presses the save button of the restock page and reads the resulting CSV file back byte by byte.
 * A test seeds the products, shows the page, then sets the answer of the file dialog and clicks,
 * so no real dialog is needed. What is checked afterwards is the file in a temporary folder, the
 * title the dialog was given and the newest toast.
 */
#include "restock_page_fixture.h"

#include "support/ui_helpers.h"
#include "ui/restock/restock_page.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

class ShoppingListSave : public RestockPageTest {
protected:
    // The answer set by saveAs captures this fixture, so it is replaced before folder and
    // askedTitle are destroyed.
    ~ShoppingListSave() override { FileChooser::answerForTesting({}); }

    // Three products whose texts a spreadsheet would misread, most urgent first.
    void seedAwkwardNames() {
        // Unquoted, the semicolon in this name would split it into two fields.
        sell(addProduct({.name = QStringLiteral("Clavos; 2 pulgadas"),
                         .stock = 0,
                         .cost = 2.5,
                         .code = QStringLiteral("CL-1")}),
             3, 6);
        // The line break inside the code would end the record early unless the field is quoted.
        sell(addProduct({.name = QStringLiteral("Tornillo"),
                         .stock = 1,
                         .cost = 1.25,
                         .code = QStringLiteral("AB\nC")}),
             60, 2);
        // A spreadsheet would compute a text that starts with an equals sign, so the file must put
        // an apostrophe before it.
        sell(addProduct({.name = QStringLiteral("=1+1"),
                         .stock = 19,
                         .cost = 0.1,
                         .code = QStringLiteral("F1")}),
             300, 3);
    }

    // Saves the list as the user answers `chosen` (a name inside the folder).
    void saveAs(const QString& chosen) {
        // The answer has to be in place before the click that asks for it. An empty name becomes
        // an empty path, which is how a cancelled dialog answers.
        FileChooser::answerForTesting([this, chosen](const QString& title) {
            askedTitle = title;
            return chosen.isEmpty() ? QString() : folder.filePath(chosen);
        });
        page->saveButton()->click();
    }

    QByteArray saved(const QString& name) const {
        QFile file(folder.filePath(name));
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QTemporaryDir folder;
    QString askedTitle;
};

TEST_F(ShoppingListSave, WritesEveryLineWithFiveFieldsAndNoFormula) {
    seedAwkwardNames();
    showPage();
    ASSERT_TRUE(page->saveButton()->isEnabled());
    saveAs(QStringLiteral("lista_de_compra.csv"));
    EXPECT_EQ(askedTitle, QStringLiteral("Guardar la lista de compra"));
    EXPECT_EQ(newestToast(), QStringLiteral("Lista guardada."));
    // 3 × 2.50 = 7.50, 41 × 1.25 = 51.25 and 191 × 0.10 = 19.10 add up to 77.85. The literal is
    // broken after \xB3 because the escape would otherwise swallow the d of "digo" as one more hex
    // digit.
    EXPECT_EQ(saved(QStringLiteral("lista_de_compra.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "Lista de compra;;;;\n"
                         "C\xC3\xB3"
                         "digo;Producto;Existencia;Comprar;Costo estimado\n"
                         "CL-1;\"Clavos; 2 pulgadas\";0.00;3;7.50\n"
                         "\"AB\nC\";Tornillo;1.00;41;51.25\n"
                         "F1;'=1+1;19.00;191;19.10\n"
                         "\n"
                         "TOTAL;;;;77.85\n"));
}

TEST_F(ShoppingListSave, AddsTheCsvEndingOnlyWhenItIsMissing) {
    seedAwkwardNames();
    showPage();
    saveAs(QStringLiteral("compras"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("compras.csv"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("compras"))));
    // The ending is recognised whatever its case, so LISTA.CSV keeps its name.
    saveAs(QStringLiteral("LISTA.CSV"));
    EXPECT_TRUE(saved(QStringLiteral("LISTA.CSV")).startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("LISTA.CSV.csv"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ShoppingListSave, ReplacesAFileOfThatName) {
    seedAwkwardNames();
    showPage();
    QFile old(folder.filePath(QStringLiteral("lista.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("una lista vieja y mucho más larga que la nueva, con líneas que ya no van\n");
    old.close();
    saveAs(QStringLiteral("lista.csv"));
    // Both ends are checked: text added after the old contents would pass here but fail on the
    // beginning.
    EXPECT_TRUE(saved(QStringLiteral("lista.csv")).endsWith("TOTAL;;;;77.85\n"));
    EXPECT_TRUE(saved(QStringLiteral("lista.csv"))
                    .startsWith("\xEF\xBB\xBF"
                                "Lista de compra;;;;\n"));
}

TEST_F(ShoppingListSave, ACancelledDialogWritesNothing) {
    seedAwkwardNames();
    showPage();
    saveAs(QString());
    // The recorded title proves the dialog was asked, so the empty folder comes from the cancel
    // and not from a dead button.
    EXPECT_EQ(askedTitle, QStringLiteral("Guardar la lista de compra"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(newestToast().isEmpty()) << newestToast().toStdString();
}

TEST_F(ShoppingListSave, AFolderThatCannotTakeTheFileSaysWhy) {
    seedAwkwardNames();
    showPage();
    saveAs(QStringLiteral("no-existe/lista.csv"));
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo guardar: La carpeta elegida no existe."));
    // The missing folder must not be created on the way to the error.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("no-existe"))));
}
