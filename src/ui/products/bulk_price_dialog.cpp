/*
 * Changes prices in two steps: one database job computes the rows that would change, and a second
 * job writes those same rows. The state is held by calculating_, applying_, previewed_ and rows_;
 * handlers set them and then call refresh(), which brings the controls in line. Editing a choice
 * clears previewed_, so a new preview has to arrive before applying is possible again. Both jobs
 * go through jobs_, and their answers come back through previewArrived(), applied() or
 * jobFailed().
 */
#include "ui/products/bulk_price_dialog.h"

#include "core/signed_in_user.h"
#include "core/typed_number.h"
#include "data/catalogue/brand_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "ui/products/bulk_price_preview.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 640;

const QString kAllNames = QStringLiteral("Todas");

// The lists fix the order in the combo boxes. Their first entries match the defaults of
// BulkPriceChoice, so a fresh dialog starts on raising the price by a percentage without rounding.
const QList<PriceField> kFields = {PriceField::price, PriceField::price2, PriceField::price3,
                                   PriceField::price4, PriceField::cost};
const QList<PriceMode> kModes = {PriceMode::increasePercent, PriceMode::decreasePercent,
                                 PriceMode::addAmount, PriceMode::marginOnCost};
// The order the list offers, from the finest step to the coarsest.
const QList<PriceRounding> kRoundings = {PriceRounding::none, PriceRounding::toHalf,
                                         PriceRounding::toUnit, PriceRounding::toFive};

// Stores each enum value as an int next to its label, which chosen() casts back. T can't be
// deduced from a lambda passed as std::function, so callers name the type, as in
// entries<PriceField>.
template <typename T>
QList<std::pair<int, QString>> entries(const QList<T>& values,
                                       const std::function<QString(T)>& label) {
    QList<std::pair<int, QString>> list;
    for (const T value : values)
        list.append({static_cast<int>(value), label(value)});
    return list;
}

// Valid only for a box filled by entries() with the same enum, because the cast checks nothing.
template <typename T>
T chosen(const QComboBox* box) {
    return static_cast<T>(box->currentData().toInt());
}

QString amountSuffix(PriceMode mode) {
    return mode == PriceMode::addAmount ? QStringLiteral("L") : QStringLiteral("%");
}

QString applyLabel(qsizetype rows) {
    if (rows == 0)
        return QStringLiteral("Aplicar");
    return QStringLiteral("Aplicar a ") + QString::number(rows) + QStringLiteral(" producto(s)");
}

// The log names the change by its recap, without the sentence's full stop.
QString logScope(const QString& recap) {
    return recap.endsWith(u'.') ? recap.chopped(1) : recap;
}

}  // namespace

std::optional<bool> showBulkPriceDialog(QWidget* context) {
    QStringList categories;
    QStringList brands;
    // Both lists are short (the distinct names in use); a failure leaves only "Todas".
    guarded(context, [&] {
        categories = ProductRepository().categories();
        brands = BrandRepository().names();
    });
    // The context widget may be destroyed while the dialog runs; QPointer then turns null and the
    // toast is skipped.
    const QPointer<QWidget> page(context);
    BulkPriceDialog dialog(context, categories, brands);
    const std::optional<QVariant> answer = dialog.run();
    if (!answer)
        return std::nullopt;
    const bool applied = answer->toBool();
    if (applied && page)
        AppToast::success(page, QStringLiteral("Se cambiaron ") +
                                    QString::number(dialog.changedCount()) +
                                    QStringLiteral(" producto(s)."));
    return applied;
}

BulkPriceDialog::BulkPriceDialog(QWidget* context, const QStringList& categories,
                                 const QStringList& brands)
    : AppDialog(context, QStringLiteral("trending_up"), QStringLiteral("Cambiar precios en masa"),
                QString(), new QWidget, kWidth),
      jobs_(new DatabaseTaskLine(this)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    form_ = new QWidget;
    auto* formLayout = columnLayout(form_, 14);
    field_ = combo(QStringLiteral("fieldBox"), entries<PriceField>(kFields, [](PriceField f) {
                       return PriceUpdateService::label(f);
                   }));
    category_ = namesCombo(QStringLiteral("categoryBox"), categories);
    brand_ = namesCombo(QStringLiteral("brandBox"), brands);
    formLayout->addWidget(choicesRow());
    mode_ = combo(QStringLiteral("modeBox"),
                  entries<PriceMode>(kModes, [](PriceMode m) { return PriceRule::label(m); }));
    rounding_ = combo(
        QStringLiteral("roundingBox"),
        entries<PriceRounding>(kRoundings, [](PriceRounding r) { return PriceRule::label(r); }));
    amount_ = new QLineEdit(BulkPriceChoice().amountText);
    amount_->setObjectName(QStringLiteral("amountField"));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amountInput_ = appInput(amount_, QStringLiteral("Cuánto"),
                            {.suffix = amountSuffix(PriceMode::increasePercent)});
    // textEdited reports typing only, so setting the text from code does not hide the preview.
    connect(amount_, &QLineEdit::textEdited, this, [this] { hidePreview(); });
    formLayout->addWidget(howRow());
    // Shown only in the margin mode. Worked through: a cost of 100 plus 30% sells at 130, and 30 /
    // 130 is 23%; keeping 30% of the price takes 100 / 0.7 = 142.86.
    marginNote_ = new AppNoticeBox(
        QStringLiteral("info"), QString(),
        QStringLiteral("El margen se calcula sobre el precio, no sobre el costo: sumarle 30% al "
                       "costo deja 23% de ganancia real, y ese error va descapitalizando sin que "
                       "se note."),
        AppColorRole::accent);
    formLayout->addWidget(marginNote_);
    layout->addWidget(form_);

    auto* recapBox =
        new AppBox(nullptr, {AppColorRole::accent, AppInk(AppColorRole::accent), 12, 0.08, 0.35});
    auto* recapLayout = new QVBoxLayout(recapBox);
    recapLayout->setContentsMargins(14, 12, 14, 12);
    recap_ = new AppLabel(QString(), {13.5, 600});
    recap_->setObjectName(QStringLiteral("recap"));
    recap_->setKeepsEveryLine(true);
    recapLayout->addWidget(recap_);
    layout->addWidget(recapBox);

    layout->addWidget(appBusyBar(*jobs_), 0, Qt::AlignHCenter);
    previewButton_ = appOutlinedButton(
        QStringLiteral("Ver qué va a pasar"), [this] { guarded(this, [this] { calculate(); }); },
        QStringLiteral("visibility"));
    previewButton_->setObjectName(QStringLiteral("previewButton"));
    layout->addWidget(previewButton_, 0, Qt::AlignLeft);
    previewArea_ = new QVBoxLayout;
    previewArea_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(previewArea_);

    // The close button answers false instead of rejecting, which lets showBulkPriceDialog() tell
    // "Cancelar" from a dismissal, where run() gives no answer.
    disconnect(closeButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(closeButton(), &QPushButton::clicked, this, [this] { closeWith(false); });
    setAction(applyLabel(0), QStringLiteral("check"),
              [this] { guarded(this, [this] { applyChange(); }); });
    // Has to come last: refresh() reads the combo boxes and the amount, and updates the note, the
    // recap and the action button, so all of them must exist by now.
    refresh();
}

QWidget* BulkPriceDialog::choicesRow() {
    return new AppFieldsRow({appComboInput(field_, QStringLiteral("Qué cambiar")),
                             appComboInput(category_, QStringLiteral("Categoría")),
                             appComboInput(brand_, QStringLiteral("Marca"))});
}

QWidget* BulkPriceDialog::howRow() {
    QWidget* how = appComboInput(mode_, QStringLiteral("Cómo"));
    QWidget* rounding = appComboInput(rounding_, QStringLiteral("Redondeo"));
    auto* row = new AppFieldsRow({how, amountInput_, rounding});
    row->setShare(how, 2);
    row->setShare(amountInput_, 1);
    row->setShare(rounding, 2);
    return row;
}

AppComboBox* BulkPriceDialog::combo(const QString& objectName,
                                    const QList<std::pair<int, QString>>& entries) {
    auto* box = new AppComboBox;
    box->setObjectName(objectName);
    for (const auto& [value, label] : entries)
        box->addItem(label, value);
    // Connected after filling on purpose. The first item added moves the index from -1 to 0 and
    // emits this signal, and refresh() would then read boxes the constructor has not created yet.
    connect(box, &QComboBox::currentIndexChanged, this, [this] { hidePreview(); });
    return box;
}

AppComboBox* BulkPriceDialog::namesCombo(const QString& objectName, const QStringList& names) {
    auto* box = new AppComboBox;
    box->setObjectName(objectName);
    // The "all" entry carries an empty string as its data, which the scope takes as no filter.
    // choice() reads the data and not the label, so the visible word never reaches the query.
    box->addItem(kAllNames, QString());
    for (const QString& name : names)
        box->addItem(name, name);
    connect(box, &QComboBox::currentIndexChanged, this, [this] { hidePreview(); });
    return box;
}

// Hands the last rows to the worker before the members are destroyed, so closing after a large
// preview does not stall either.
BulkPriceDialog::~BulkPriceDialog() {
    replaceFreeingOnWorker(rows_, {});
}

BulkPriceChoice BulkPriceDialog::choice() const {
    return {.field = chosen<PriceField>(field_),
            .mode = chosen<PriceMode>(mode_),
            .rounding = chosen<PriceRounding>(rounding_),
            .category = category_->currentData().toString(),
            .brand = brand_->currentData().toString(),
            .amountText = amount_->text()};
}

// rows_ keeps the old rows; it is previewed_ alone that removes the table and blocks applying.
void BulkPriceDialog::hidePreview() {
    previewed_ = false;
    refresh();
}

// Does nothing while a job is running. An amount that can't be parsed ends in a toast with no flag
// touched, so the dialog stays as it was.
void BulkPriceDialog::calculate() {
    if (jobs_->busy())
        return;
    const BulkPriceChoice asked = choice();
    const std::optional<double> amount = parseTypedNumber(asked.amountText);
    if (!amount) {
        AppToast::error(this, QStringLiteral("Escribí un número válido."));
        return;
    }
    // Set before the job starts so that refresh() locks the form. The choices then can't change on
    // the way, and the rows that arrive belong to what is on screen.
    calculating_ = true;
    refresh();
    jobs_->run<QList<PriceUpdateService::PreviewRow>>(
        [asked, v = *amount](AppDb& db, TaskProgress&) {
            // Runs off the UI thread, so it works from the captured copies of the choice and the
            // amount and touches no widget.
            return PriceUpdateService::instance().preview(db, asked.field, asked.mode,
                                                          asked.rounding, asked.scope(), v);
        },
        [this](QList<PriceUpdateService::PreviewRow> rows) { previewArrived(std::move(rows)); },
        [this](const QString& sentence) { jobFailed(sentence); });
}

void BulkPriceDialog::previewArrived(QList<PriceUpdateService::PreviewRow> rows) {
    // Freeing the rows of a whole catalogue would hold the UI thread.
    replaceFreeingOnWorker(rows_, std::move(rows));
    calculating_ = false;
    // An empty result counts as a preview too: the table area says that nothing changes, while the
    // apply button stays disabled.
    previewed_ = true;
    refresh();
}

void BulkPriceDialog::applyChange() {
    // Repeats the conditions of the button, since this method is public and can be called without
    // it.
    if (jobs_->busy() || !previewed_ || rows_.isEmpty())
        return;
    const BulkPriceChoice asked = choice();
    const QString userName = kSignedInUserName().value();
    applying_ = true;
    refresh();
    // The job gets the previewed rows themselves, not the amount or the rounding, so nothing is
    // computed again between seeing and writing. Copying rows_ is cheap because QList shares its
    // data. The user name is read beforehand on the UI thread.
    jobs_->run<int>(
        [scope = logScope(asked.recap()), field = asked.field, rows = rows_, userName](
            AppDb& db, TaskProgress&) {
            return PriceUpdateService::instance().apply(db, scope, field, rows, userName);
        },
        [this](int count) { applied(count); },
        [this](const QString& sentence) { jobFailed(sentence); });
}

// The count is stored before closing because showBulkPriceDialog() reads changedCount() as soon as
// run() returns. applying_ is cleared first, since reject() ignores calls while it is set.
void BulkPriceDialog::applied(int count) {
    applying_ = false;
    changed_ = count;
    closeWith(true);
}

// Serves both jobs, so it clears both flags. previewed_ is left alone: after a failed write the
// table stays and the same rows can be sent again.
void BulkPriceDialog::jobFailed(const QString& sentence) {
    calculating_ = false;
    applying_ = false;
    refresh();
    AppToast::error(this, sentence);
}

// Escape reaches a QDialog through here, so disabling the close button would not be enough during
// a write. A running calculation may still be dismissed.
void BulkPriceDialog::reject() {
    if (!applying_)
        AppDialog::reject();
}

// Derives the controls from the flags and the current choices, so it can be called after any
// change, in any state. Set the flags first, then call it.
void BulkPriceDialog::refresh() {
    const bool working = calculating_ || applying_;
    form_->setEnabled(!working);
    closeButton()->setEnabled(!applying_);
    const PriceMode mode = chosen<PriceMode>(mode_);
    marginNote_->setVisible(mode == PriceMode::marginOnCost);
    amountInput_->setSuffix(amountSuffix(mode));
    recap_->setText(choice().recap());

    previewButton_->setVisible(!previewed_);
    previewButton_->setEnabled(!working);
    previewButton_->setText(calculating_ ? QStringLiteral("Calculando...")
                                         : QStringLiteral("Ver qué va a pasar"));
    if (table_ && !previewed_) {
        delete table_;
        table_ = nullptr;
    }
    // Built once per preview: the refresh at the start of applying finds table_ set and only
    // disables it below.
    if (previewed_ && !table_) {
        table_ = new BulkPricePreview(rows_, [this] { hidePreview(); });
        previewArea_->addWidget(table_);
    }
    if (table_)
        table_->setEnabled(!working);

    AppPrimaryButton* apply = actionButton();
    // With 12 previewed rows this reads "Aplicar a 12 producto(s)"; with none it is a plain
    // "Aplicar" that can't be pressed.
    apply->setText(applyLabel(rows_.size()));
    apply->setBusy(applying_);
    apply->setEnabled(previewed_ && !rows_.isEmpty() && !applying_);
}
