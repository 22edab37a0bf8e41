#include "support/temp_data_dir.h"

#include "core/app_paths.h"
#include "core/global_store.h"

TempDataDir::TempDataDir() {
    AppPaths::useDataDir(dir_.path());
    GlobalStore::unload();
    GlobalStore::load();
}

TempDataDir::~TempDataDir() { GlobalStore::unload(); }
