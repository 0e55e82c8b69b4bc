# The console font loader reads gzip-compressed fonts through zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(dimedit_lib PUBLIC ZLIB::ZLIB)
