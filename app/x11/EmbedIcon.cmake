# Writes OUTPUT, a C++ source defining windowIconPng (app/x11/WindowIconPng.h)
# as the bytes of ICON. Run by the build: cmake -DICON=... -DOUTPUT=... -P
file(READ ${ICON} ICON_BYTES HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," ICON_BYTES "${ICON_BYTES}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 ICON_ROW)
string(REGEX REPLACE "(${ICON_ROW})" "\\1\n" ICON_BYTES "${ICON_BYTES}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"// Made by app/x11/EmbedIcon.cmake from the 128 pixel desktop icon.
#include \"app/x11/WindowIconPng.h\"

const unsigned char windowIconPng[] = {
${ICON_BYTES}
};
const std::size_t windowIconPngSize = sizeof windowIconPng;
")
