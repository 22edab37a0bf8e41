/*
 * Raises the process's soft limit on open descriptors as far as the hard one, which needs no
 * privileges.
 */
#include "platform/open_file_limit.h"

#include <limits>

#ifndef _WIN32
#include <sys/resource.h>
#endif

long OpenFileLimit::raiseToHard() {
#ifdef _WIN32
    return 0;
#else
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        // Works on a copy, so that when setrlimit refuses, the value returned is still the one in
        // force.
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // Unlimited has no number of its own, so it is reported as the largest long.
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<long>::max()
                                           : static_cast<long>(limit.rlim_cur);
#endif
}
