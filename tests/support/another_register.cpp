/*
 * Runs an action on a sibling connection in its own thread and turns exceptions into text for the
 * future.
 */
#include "support/another_register.h"

#include "core/user_error.h"
#include "db/app_exec.h"

#include <chrono>
#include <memory>

std::future<QString> startOnAnotherRegister(const AppDb& company,
                                            std::function<void(AppDb&)> action) {
    // The lambda shares ownership, so the connection lives until the action is done, even after
    // this function returns.
    std::shared_ptr<AppDb> own = company.openSibling();
    std::future<QString> done = std::async(std::launch::async, [own, action] {
        try {
            action(*own);
        } catch (const UserError& refused) {
            return refused.message();
        } catch (const std::exception& failed) {
            return QString::fromUtf8(failed.what());
        }
        return QString();
    });
    // The outcome of the wait is ignored: a blocked action just leaves the future unready.
    done.wait_for(std::chrono::seconds(1));
    return done;
}
