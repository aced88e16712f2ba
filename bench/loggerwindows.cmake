# The logger windows: the download's pace over a pseudo-terminal against the
# line rate, and listing and saving a 96-hour data set.
add_executable(logger_download_bench ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/DownloadBench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/BenchSupport.h)
target_link_libraries(logger_download_bench PRIVATE audrel_program audrel_sim audrel_sim_logger)

add_executable(logger_list_bench ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/ListBench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/BenchSupport.h)
target_link_libraries(logger_list_bench PRIVATE audrel_program audrel_sim audrel_sim_logger)

# Not a benchmark: pictures of the logger windows, to check their layout.
add_executable(logger_window_shots ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/WindowShots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/loggerwindows/BenchSupport.h)
target_link_libraries(logger_window_shots PRIVATE audrel_program audrel_sim audrel_sim_logger)
