# The budget file reader and what it stands on.
add_library(fuzz_budget STATIC
    ${TOP}/budget/BudgetRecords.cpp
    ${TOP}/budget/BudgetFileFormat.cpp
)
target_include_directories(fuzz_budget PUBLIC ${TOP}/budget)
target_link_libraries(fuzz_budget PUBLIC fuzz_engines)
target_compile_options(fuzz_budget PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1)
