# `ninja bench_ezdxf`: dimtool batch against ezdxf's format_text on 100,000
# decimal values, side by side, with the ratio.
add_custom_target(bench_ezdxf
  COMMAND python3 ${CMAKE_SOURCE_DIR}/bench/dimtool_vs_ezdxf.py $<TARGET_FILE:dimtool>
  DEPENDS dimtool
  USES_TERMINAL
  COMMENT "Timing dimtool batch against ezdxf")
