# bash completion for quorbar. Symbology names come from `quorbar list`, so they always match the
# installed toolkit.
_quorbar() {
    local cur prev words cword
    _init_completion || return
    local commands="translate sample error version list draw print verify"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local command=${words[1]}
    local draw_options="--dpi --check --bar-width --bar-height --ratio --rotation --bar-color --background
        --caption-color --caption --align --font --font-size --bold --italic --underline --strikeout
        --upc-percent --upc-height --pdf-rows --pdf-cols --pdf-level --pdf-truncate --maxi-mode
        --maxi-postal --maxi-country --maxi-service --escapes --help"
    case $prev in
        --format)
            COMPREPLY=($(compgen -W "png bmp emf svg pdf" -- "$cur"))
            return ;;
        --rotation)
            COMPREPLY=($(compgen -W "0 90 180 270" -- "$cur"))
            return ;;
        --align)
            COMPREPLY=($(compgen -W "none below-left below-center below-right above-left above-center above-right" -- "$cur"))
            return ;;
        --resolution)
            COMPREPLY=($(compgen -W "low medium high" -- "$cur"))
            return ;;
        --printer)
            COMPREPLY=($(compgen -W "$(lpstat -e 2>/dev/null)" -- "$cur"))
            return ;;
        --font)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(fc-list : family 2>/dev/null | cut -d, -f1 | sort -u)" -- "$cur"))
            return ;;
        --dpi|--bar-width|--bar-height|--ratio|--bar-color|--background|--caption-color|--caption|--font-size|\
        --upc-percent|--upc-height|--pdf-rows|--pdf-cols|--pdf-level|--maxi-mode|--maxi-postal|\
        --maxi-country|--maxi-service|--expect|--prefix|--title)
            return ;;
    esac
    # The first argument that is not an option, for the commands that take a symbology.
    local positional=0 i
    for ((i = 2; i < cword; i++)); do
        [[ ${words[i]} == -* ]] && continue
        [[ ${words[i-1]} == --@(format|rotation|align|resolution|printer|font|dpi|bar-width|bar-height|ratio|bar-color|background|caption-color|caption|font-size|upc-percent|upc-height|pdf-rows|pdf-cols|pdf-level|maxi-mode|maxi-postal|maxi-country|maxi-service|expect|prefix|title) ]] && continue
        ((positional++))
    done
    if [[ $cur == -* ]]; then
        case $command in
            draw) COMPREPLY=($(compgen -W "--format $draw_options" -- "$cur")) ;;
            print) COMPREPLY=($(compgen -W "--printer --title $draw_options" -- "$cur")) ;;
            translate) COMPREPLY=($(compgen -W "--check --resolution --prefix --caption --escapes --help" -- "$cur")) ;;
            verify) COMPREPLY=($(compgen -W "--expect --help" -- "$cur")) ;;
            *) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
        esac
        return
    fi
    case $command in
        draw|print|translate)
            if [[ $positional -eq 0 ]]; then
                COMPREPLY=($(compgen -W "$(quorbar list 2>/dev/null | awk 'NR > 1 { print $2 }')" -- "$cur"))
            elif [[ $command == draw && $positional -eq 2 ]]; then
                _filedir '@(png|bmp|emf|svg|pdf)'
            fi ;;
        verify)
            _filedir '@(png|bmp|jpg|jpeg|gif|pbm|pgm|ppm)' ;;
    esac
} && complete -F _quorbar quorbar
