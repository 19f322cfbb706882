# Shared by the scripts: Wine in a prefix of the build tree's own, never ~/.wine.
# Source it, then call make_prefix DIR [test], and set_display_dpi DPI for another display scaling.

export WINEDEBUG=-all
# No Mono or Gecko installer dialog can block a run without a person.
export WINEDLLOVERRIDES="mscoree,mshtml="

make_prefix() {
    local prefix=$1 kind=${2:-}
    export WINEPREFIX=$prefix
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        wineboot --init >/dev/null 2>&1
        wineserver -w
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        if [ "$kind" = test ]; then
            # Without a window manager Wine otherwise waits for every window it closes.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        fi
        wineserver -w
    fi
    link_wine_fonts "$prefix/drive_c/windows/Fonts"
}

# Debian's Wine does not load fonts-wine from where the package puts them: without these links the
# caption buttons lack Marlett and "MS Sans Serif" takes another font's metrics. Links are enough
# for Wine. Made on every call, so that prefixes made before get them too.
link_wine_fonts() {
    local fonts=$1
    mkdir -p "$fonts"
    dpkg -L fonts-wine | grep -E '\.(ttf|fon)$' | xargs ln -sf -t "$fonts"
}

# The display scaling of the prefix in WINEPREFIX, as Windows' display settings set it: 96, 120
# (125 %), 144 (150 %). Wine reads it when its server starts.
set_display_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}
