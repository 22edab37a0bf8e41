/*
 * Points the data folder at a temporary one and reloads the global store there; destruction
 * unloads the store without loading it again.
 */
#include "support/temp_data_dir.h"

#include "core/app_paths.h"
#include "core/global_store.h"

TempDataDir::TempDataDir() : previous_(AppPaths::dataDir()) {
    AppPaths::useDataDir(dir_.path());
    GlobalStore::unload();
    GlobalStore::load();
}

TempDataDir::~TempDataDir() {
    GlobalStore::unload();
    AppPaths::useDataDir(previous_);
}
