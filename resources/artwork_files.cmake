# Every file the artwork generator writes, relative to the data folder. The custom command
# lists them as its outputs, and install() copies them.
set(LUMETTA_ARTWORK_FILES hn.dat hs.dat vn.dat vs.dat
    Cursor/LWren.ani Cursor/RWren.ani WAV/B_wop.wav Avi/WrenFly.avi Splash.png)
foreach(n RANGE 0 24)
    if(n LESS 10)
        set(n "0${n}")
    endif()
    list(APPEND LUMETTA_ARTWORK_FILES BK${n}.bmp)
endforeach()
foreach(size 16 32 48 64 128)
    list(APPEND LUMETTA_ARTWORK_FILES Icon/lumetta_${size}.png)
endforeach()
# Bar buttons by command id, then the dialog buttons by caption.
set(LUMETTA_BUTTON_NAMES
    57665 32821 32824 32822 57607 57609 32827 57670
    32823 32871 32870 32772 32771 32773 32828
    32882 32783 32900 32901 32902 32903 32904 57634 32878
    32829 32830 32831 1001 1000
    OK Cancel SET)
foreach(name ${LUMETTA_BUTTON_NAMES})
    foreach(state normal pressed focused disabled)
        list(APPEND LUMETTA_ARTWORK_FILES Buttons/${name}_${state}.png)
    endforeach()
endforeach()
