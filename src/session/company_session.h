#pragma once

struct Company;

// Opens the company the registry chose and later switches to another one:
// points the database holder and the pictures folder at it, reloads every
// per-company setting in a fixed order and keeps the LAN server in line.
class CompanySession {
public:
    // Start-up opening. Errors rise; the settings not reached keep their values.
    static void open(const Company& company);
    // Signs the user out first. `withSample`: a database created now gets the
    // sample products.
    static void switchTo(const Company& company, bool withSample);
    // Shares the open company on the LAN, with the registers' requests beyond
    // plain database calls (a whole sale), only when this PC is the principal
    // and the company is local; otherwise stops the server.
    static void syncServer();
    // The per-company settings, again: after a failed opening once the
    // database answers.
    static void loadCompanySettings();
    // False after an opening or switch whose settings did not all load.
    static bool settingsLoaded();

private:
    static void openRemote(const Company& company);
};
