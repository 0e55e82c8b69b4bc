# Writes a C++ source that holds a file's bytes as the array
# dimedit_icon_png: cmake -DINPUT=icon.png -DOUTPUT=icon.cpp -P embed_icon.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made by tools/icons/embed_icon.cmake from the icon of the build.\n"
  "#include <cstddef>\nextern const unsigned char dimedit_icon_png[];\n"
  "extern const std::size_t dimedit_icon_png_size;\n"
  "const unsigned char dimedit_icon_png[] = {\n${bytes}\n};\n"
  "const std::size_t dimedit_icon_png_size = ${size};\n")
