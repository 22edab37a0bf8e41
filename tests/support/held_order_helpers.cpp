#include "support/held_order_helpers.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/catalogue/product_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "printing/printer_service.h"
#include "support/selling_fixture.h"

#include <QDateTime>
#include <QFile>

StandInLp::StandInLp() {
    QFile script(dir_.filePath(QStringLiteral("lp")));
    script.open(QIODevice::WriteOnly);
    // Each run takes the count of job files as its number, so the first writes args-0 and job-0.
    // The arguments go in one per line, the job comes from standard input.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "n=$(ls '%1' | grep -c '^job-')\n"
                                "printf '%s\\n' \"$@\" > '%1/args-'$n\n"
                                "cat > '%1/job-'$n\n")
                     .arg(dir_.path())
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CupsSpooler::Programs programs;
    programs.lp = script.fileName();
    programs.lpstat = script.fileName();
    spooler_ = std::make_unique<CupsSpooler>(programs);
    PrinterService::instance().setSpooler(spooler_.get());
}

StandInLp::~StandInLp() {
    // Detached before the members are destroyed, so the service does not keep a pointer to a
    // deleted spooler.
    PrinterService::instance().setSpooler(nullptr);
}

QList<StandInLp::Job> StandInLp::jobs() const {
    QList<Job> jobs;
    for (int n = 0;; ++n) {
        QFile args(dir_.filePath(QStringLiteral("args-%1").arg(n)));
        QFile job(dir_.filePath(QStringLiteral("job-%1").arg(n)));
        // Numbers run without gaps from 0, so the first missing pair ends the list.
        if (!args.open(QIODevice::ReadOnly) || !job.open(QIODevice::ReadOnly))
            return jobs;
        const QList<QByteArray> words = args.readAll().split('\n');
        // The second argument is taken as the printer; value() gives an empty one when there is
        // none.
        jobs.append({QString::fromUtf8(words.value(1)), job.readAll()});
    }
}

Printers::Printers(const QString& kitchen, const QString& bar)
    : kitchen_(PrintSettings::printerKitchen), bar_(PrintSettings::printerBar) {
    PrintSettings::printerKitchen = kitchen;
    PrintSettings::printerBar = bar;
}

Printers::~Printers() {
    PrintSettings::printerKitchen = kitchen_;
    PrintSettings::printerBar = bar_;
}

Product drink(SellingFixture& f, const QString& code, const QString& name) {
    Product product = f.addProduct(code, 20, 50, name);
    product.skipKitchen = true;
    ProductRepository().update(product);
    return product;
}

HeldItem heldLine(const Product& product, double qty) {
    HeldItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = qty;
    item.price = product.price;
    return item;
}

qint64 holdDirectly(const Product& product, const QString& name) {
    return HeldOrderRepository().save({heldLine(product, 1)}, name, QStringLiteral("Ana"));
}

void ageOrder(SellingFixture& f, qint64 id, int minutes) {
    // Five extra seconds put the order just past the minute: 10 minutes become 605 seconds.
    f.db().execute(QStringLiteral("UPDATE held_orders SET created_at = ? WHERE id = ?"),
                   {DateTimeText::isoLocal(Clock::now().addSecs(-60 * minutes - 5)), id});
}

std::function<void(SellingPrompts::HoldForm&)> answer(const QString& name, const QString& note,
                                                      std::optional<bool> ticket) {
    return [=](SellingPrompts::HoldForm& form) {
        form.name = name;
        form.note = note;
        // Without a value the toggle stays as the form brought it.
        if (ticket)
            form.sendTicket = *ticket;
    };
}
