#pragma once

#include "support/report_service.h"
#include "ui/shared/app_dialog.h"

#include <optional>

class AppSegmented;
class AppTextArea;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A problem report or a suggestion for the maker, with an optional picture of
// the screen. The report is queued before it is first sent, so it is never
// lost: when sending fails it waits in the queue and the chat is offered.
class ReportDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kMinLength = 10;

    struct Contexto {
        TipoReporte tipo = TipoReporte::problema;
        QString pantalla;
        std::optional<QByteArray> captura;
        QString telefono;
        QString empresa;
        QString maquina;
        QString rubro;
    };

    ReportDialog(QWidget* context, const Contexto& contexto);

    void setTipo(TipoReporte tipo);
    void enviar();

    const Contexto& contexto() const { return contexto_; }
    TipoReporte tipo() const { return tipo_; }
    bool sending() const { return sending_; }
    bool offersScreenshot() const;
    AppSegmented* kindChoice() const { return kind_; }
    QPlainTextEdit* textField() const;
    QLineEdit* contactField() const { return contact_; }
    QWidget* screenshotCard() const { return screenshotCard_; }
    QCheckBox* attachBox() const { return attach_; }
    QLabel* preview() const { return preview_; }

private:
    QWidget* buildScreenshotCard();
    void refresh();
    void enviado(const Reporte& reporte, const ReportService::Envio& envio);
    void ofrecerChat(const Reporte& reporte, bool sinInternet);

    Contexto contexto_;
    TipoReporte tipo_;
    bool sending_ = false;
    AppSegmented* kind_;
    AppTextArea* text_;
    QLineEdit* contact_;
    QWidget* screenshotCard_ = nullptr;
    QCheckBox* attach_ = nullptr;
    QLabel* preview_ = nullptr;
};
