# bash completion for quarvel-cli                          -*- shell-script -*-

_comp_quarvel_cli()
{
    # words and cword are filled in by _init_completion too.
    # shellcheck disable=SC2034
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --copy-to)
            _filedir -d
            return
            ;;
        --apply)
            _filedir
            return
            ;;
        --color)
            mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
            return
            ;;
        --context)
            mapfile -t COMPREPLY < <(compgen -W "0 1 3 5 10" -- "$cur")
            return
            ;;
        --setup | --save-setup)
            # The names of the saved setups, from the settings file.
            local conf="${XDG_CONFIG_HOME:-$HOME/.config}/Brantwick Labs/Quarvel.conf"
            [[ -r $conf ]] && mapfile -t COMPREPLY < <(compgen -W "$(sed -n \
                '/^\[Setups\]/,/^\[/s/^\([^\\=]*\)\\.*/\1/p' "$conf" | sort -u)" -- "$cur")
            return
            ;;
        --mask | --pattern | --rep | --exclude | --rename-to)
            # Free text: nothing sensible to offer.
            return
            ;;
        --help | --version)
            return
            ;;
        --sort)
            mapfile -t COMPREPLY < <(compgen -W "natural none" -- "$cur")
            return
            ;;
        --name-case)
            mapfile -t COMPREPLY < <(compgen -W "lower upper title" -- "$cur")
            return
            ;;
        --ext-case)
            mapfile -t COMPREPLY < <(compgen -W "lower upper" -- "$cur")
            return
            ;;
        --jobs)
            mapfile -t COMPREPLY < <(compgen -W "1 2 4 $(nproc 2>/dev/null)" -- "$cur")
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        local opts="--names --data --mask --pattern --rep --replace --prepend
            --append --match-case --whole-word --ignore-crlf --crlf-as-space
            --regex --unicode-case
            --lower-file --lower-ext --name-case --ext-case --rename-to --recurse --exclude --include-vcs
            --include-binary --sort --in-place --copy-to
            --interactive --saved --setup --save-setup --dry-run --json --diff --context
            --color --apply --no-journal --jobs --undo --help --version"
        mapfile -t COMPREPLY < <(compgen -W "$opts" -- "$cur")
        return
    fi

    # START_DIR
    _filedir -d
} &&
    complete -F _comp_quarvel_cli quarvel-cli

# ex: filetype=sh
