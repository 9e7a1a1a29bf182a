# Sourced by the sanitized suite, scripts/fuzz and scripts/soak: every
# finding is fatal and reported with its stack, leaks included; system
# libraries' own leaks are suppressed in lsan.supp beside this file.
sanitize_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$sanitize_dir/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
