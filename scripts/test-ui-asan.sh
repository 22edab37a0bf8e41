#!/usr/bin/env bash
# Builds the UI tests with AddressSanitizer into ./build-asan and runs them: a
# screen or dialog deleted while its own code still runs fails here even when
# the normal build happens to survive it.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
ui_tests=(tavrin_tests_ui_shared tavrin_tests_ui_auth tavrin_tests_ui_shell tavrin_tests_ui_datos
          tavrin_tests_ui_users tavrin_tests_ui_pos tavrin_tests_ui_ventas tavrin_tests_ui_caja
          tavrin_tests_ui_config tavrin_tests_ui_lan tavrin_tests_ui_support
          tavrin_tests_ui_invoice_designer tavrin_tests_ui_shifts tavrin_tests_ui_tables
          tavrin_tests_ui_products tavrin_tests_ui_stock_history tavrin_tests_ui_audits
          tavrin_tests_ui_transfers tavrin_tests_ui_promotions
          tavrin_tests_ui_batches tavrin_tests_ui_restock tavrin_tests_ui_categories
          tavrin_tests_ui_brands tavrin_tests_ui_units tavrin_tests_ui_variants
          tavrin_tests_ui_purchases tavrin_tests_ui_expenses tavrin_tests_ui_receivables
          tavrin_tests_ui_suppliers tavrin_tests_ui_payables tavrin_tests_ui_purchase_orders
          tavrin_tests_ui_commissions tavrin_tests_ui_payroll
          tavrin_tests_ui_customers tavrin_tests_ui_quotes tavrin_tests_ui_activity
          tavrin_tests_ui_layaways tavrin_tests_ui_repairs tavrin_tests_ui_help
          tavrin_tests_ui_reports tavrin_tests_ui_dashboard
          tavrin_tests_ui)
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address"
fi
cmake --build build-asan --parallel "${JOBS:-$(nproc)}" --target "${ui_tests[@]}"
# Qt keeps process-wide objects until exit: leaks are not what this run looks for.
cd build-asan
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300 -E '_NOT_BUILT$'
