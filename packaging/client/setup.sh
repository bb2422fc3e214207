#!/bin/sh
# The workstation setup of Varlenta B2B (the script inside VarlentaSetup.exe, run from the folder
# the archive was unpacked into). Installs for the user who runs it, without root:
#   program      $XDG_DATA_HOME/varlenta-b2b/ (default ~/.local/share/varlenta-b2b)
#   menu entry   $XDG_DATA_HOME/applications/varlenta-b2b.desktop, "Varlenta B2B"
#   icon         $XDG_DATA_HOME/icons/hicolor/scalable/apps/varlenta-b2b.svg
#   command      ~/.local/bin/varlenta-b2b
# The settings file ($XDG_CONFIG_HOME/varlent/ayar.ini) is never touched. "/silent" installs
# without asking anything and replaces an installed version; without it the setup asks first.
set -eu

silent=0
for argument in "$@"; do
    case $argument in
    /silent | /SILENT | --silent) silent=1 ;;
    *)
        echo "Bilinmeyen parametre: $argument (yalnızca /silent)" >&2
        exit 2
        ;;
    esac
done

here=$(pwd)
version=$(cat "$here/version")
data=${XDG_DATA_HOME:-}
case $data in /*) ;; *) data=$HOME/.local/share ;; esac
target=$data/varlenta-b2b
bin=$HOME/.local/bin

say() { [ $silent -eq 1 ] || echo "$@"; }

# The Qt libraries and the rest come from the system; name the packages of what is missing.
missing_libraries=$(ldd "$here/program/varlenta-b2b" 2>/dev/null | awk '/=> not found/ {print $1}')
if [ -n "$missing_libraries" ]; then
    packages=""
    for library in $missing_libraries; do
        package=$(awk -v l="$library" '$1 == l {print $2}' "$here/libraries")
        [ -n "$package" ] || continue
        case " $packages " in *" $package "*) ;; *) packages="$packages $package" ;; esac
    done
    echo "Varlenta B2B kurulamadı: sistemde eksik kütüphaneler var:" >&2
    echo "$missing_libraries" | sed 's/^/  /' >&2
    if [ -n "$packages" ]; then
        echo "Sistem yöneticiniz şu komutla kurabilir:" >&2
        echo "  sudo apt-get install$packages" >&2
    fi
    exit 1
fi

installed=""
[ -r "$target/version" ] && installed=$(cat "$target/version")
if [ $silent -eq 0 ] && [ -t 0 ]; then
    echo "Varlenta B2B $version kurulacak: $target"
    [ -n "$installed" ] && echo "Kurulu sürüm $installed bunun yerine geçecek."
    printf "Devam edilsin mi? [E/h] "
    read -r answer || answer=h
    case $answer in "" | e | E | evet | Evet | y | Y) ;; *)
        echo "Kurulum iptal edildi."
        exit 1
        ;;
    esac
fi

# The new program goes beside the old one and takes its place in two renames, so a program still
# running from the old folder keeps its files until it ends.
mkdir -p "$data"
staging=$data/.varlenta-b2b.new.$$
retired=$data/.varlenta-b2b.old.$$
trap 'rm -rf "$staging" "$retired"' EXIT
rm -rf "$staging"
cp -R "$here/program" "$staging"
cp "$here/version" "$staging/version"
chmod 0755 "$staging" "$staging/varlenta-b2b"
if [ -e "$target" ]; then
    mv "$target" "$retired"
fi
mv "$staging" "$target"

icons=$data/icons/hicolor/scalable/apps
mkdir -p "$icons" "$data/applications" "$bin"
cp "$here/varlenta-b2b.svg" "$icons/varlenta-b2b.svg"
# The menu entry starts this user's copy; the path is quoted as the desktop entry format asks.
# (quoting escapes, then the string escape of every backslash, then %% for a percent sign).
quoted=$(printf '%s' "$target/varlenta-b2b" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')
entry=$data/applications/varlenta-b2b.desktop
{
    grep -v '^Exec=' "$here/varlenta-b2b.desktop"
    printf 'Exec="%s"\n' "$quoted"
} >"$entry.new"
mv "$entry.new" "$entry"
ln -sfn "$target/varlenta-b2b" "$bin/varlenta-b2b"

say "Varlenta B2B $version kuruldu: $target"
say "Programı menüden \"Varlenta B2B\" ile ya da varlenta-b2b komutuyla başlatabilirsiniz."
exit 0
