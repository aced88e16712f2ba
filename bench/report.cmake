# audrel-cli report on a 96-hour file as a whole process, beside the
# process start and audrel-cli stats on the same file (plain main printing
# figures).
if(TARGET audrel-cli)
  add_executable(bench_report report/ReportBench.cpp)
  target_link_libraries(bench_report PRIVATE Qt6::Core)
  target_compile_definitions(bench_report PRIVATE AUDREL_CLI="$<TARGET_FILE:audrel-cli>")
  add_dependencies(bench_report audrel-cli audrel-cli-report)
endif()
