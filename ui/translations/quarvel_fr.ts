<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MorphControls</name>
    <message>
        <source>Replacement text</source>
        <translation>Texte de remplacement</translation>
    </message>
    <message>
        <source>Start directory path</source>
        <translation>Chemin du dossier de départ</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Output directory path</source>
        <translation>Chemin du dossier de sortie</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>File mask</source>
        <translation>Masque de fichier</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>Files and folders to leave alone: globs separated by &quot;;&quot;, matched against the name, or with a &quot;/&quot; against the path below the start directory</source>
        <translation>Fichiers et dossiers à laisser de côté&#xa0;: motifs séparés par «&#xa0;;&#xa0;», comparés au nom ou, avec une «&#xa0;/&#xa0;», au chemin sous le dossier de départ</translation>
    </message>
    <message>
        <source>Pattern to find</source>
        <translation>Motif à chercher</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Match pattern case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>The pattern is a PCRE2 regular expression; the replacement may use $1, ${1}, ${name} and $$</source>
        <translation>Le motif est une expression régulière PCRE2&#xa0;; le remplacement peut utiliser $1, ${1}, ${name} et $$</translation>
    </message>
    <message>
        <source>Replace pattern with</source>
        <translation>Remplacer le motif par</translation>
    </message>
    <message>
        <source>Prepend to file data</source>
        <translation>Ajouter au début</translation>
    </message>
    <message>
        <source>Append to file data</source>
        <translation>Ajouter à la fin</translation>
    </message>
    <message>
        <source>Search and Replace Mode</source>
        <translation>Rechercher et remplacer dans</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>File Data</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Update in place</source>
        <translation>Modifier sur place</translation>
    </message>
    <message>
        <source>Interactive mode</source>
        <translation>Mode interactif</translation>
    </message>
    <message>
        <source>Lower file name case</source>
        <translation>Casse du nom</translation>
    </message>
    <message>
        <source>Whole word search</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>Lower extension case</source>
        <translation>Casse de l’extension</translation>
    </message>
    <message>
        <source>Ignore CR/LF when searching</source>
        <translation>Ignorer CR/LF en cherchant</translation>
    </message>
    <message>
        <source>Unicode case</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Lower-casing and case-blind matching follow Unicode for UTF-8 names and text (Ä to ä), not ASCII letters only</source>
        <translation>La mise en minuscules et la comparaison sans casse suivent Unicode pour les noms et textes en UTF-8 (Ä en ä), et pas seulement les lettres ASCII</translation>
    </message>
    <message>
        <source>Recurse directory tree</source>
        <translation>Avec les sous-dossiers</translation>
    </message>
    <message>
        <source>Treat CR/LF as space</source>
        <translation>CR/LF comme espace</translation>
    </message>
    <message>
        <source>Include version-control folders</source>
        <translation>Inclure les dossiers de versions</translation>
    </message>
    <message>
        <source>Also enter .git, .hg, .svn, .bzr, _darcs and CVS folders and .git files, left alone otherwise</source>
        <translation>Entrer aussi dans les dossiers .git, .hg, .svn, .bzr, _darcs et CVS et traiter les fichiers .git, laissés de côté sinon</translation>
    </message>
    <message>
        <source>Include binary files</source>
        <translation>Inclure les fichiers binaires</translation>
    </message>
    <message>
        <source>File data: also rewrite files with a NUL byte in their first 8 KiB, left alone otherwise</source>
        <translation>Contenu&#xa0;: réécrire aussi les fichiers ayant un octet NUL dans leurs 8 premiers Kio, laissés de côté sinon</translation>
    </message>
    <message>
        <source>Start directory</source>
        <translation>Dossier de départ</translation>
    </message>
    <message>
        <source>Copy updated files to</source>
        <translation>Copier les fichiers modifiés dans</translation>
    </message>
    <message>
        <source>Morph Files</source>
        <translation>Transformer</translation>
    </message>
    <message>
        <source>View Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>File name case style</source>
        <translation>Style de casse du nom</translation>
    </message>
    <message>
        <source>Extension case style</source>
        <translation>Style de casse de l’extension</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>UPPER</source>
        <translation>MAJ.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The letter case the box beside it applies</source>
        <translation>La casse qu’applique la case à côté</translation>
    </message>
    <message>
        <source>Rename to</source>
        <translation>Renommer en</translation>
    </message>
    <message>
        <source>{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}</source>
        <translation>{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}</translation>
    </message>
    <message>
        <source>File name mode: each new name built from the name the pattern leaves, before its letter case. {name} the name without its extension, {ext} the extension, {n} a counter per folder, {N} one per run ({n:03,start=10,step=5}), {parent} the folder&apos;s name, {size} bytes, {mtime:%Y-%m-%d} the modification time, {exif:%Y%m%d} the date a photo was taken, {{ and }} braces. Empty: names as today.</source>
        <translation>En mode «&#xa0;Nom&#xa0;»&#xa0;: chaque nouveau nom, construit à partir du nom que laisse le motif, avant le changement de casse. {name} le nom sans son extension, {ext} l’extension, {n} un compteur par dossier, {N} un par exécution ({n:03,start=10,step=5}), {parent} le nom du dossier, {size} la taille en octets, {mtime:%Y-%m-%d} la date de modification, {exif:%Y%m%d} la date de prise de vue d’une photo, {{ et }} des accolades. Vide&#xa0;: les noms restent tels quels.</translation>
    </message>
</context>
<context>
    <name>quarvel::AboutDialog</name>
    <message>
        <source>About Quarvel...</source>
        <translation>À propos de Quarvel…</translation>
    </message>
    <message>
        <source>Quarvel v1.0</source>
        <translation>Quarvel version 1.0</translation>
    </message>
    <message>
        <source>Copyright © 2026 Brantwick Labs</source>
        <translation>Copyright © 2026 Brantwick Labs</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>quarvel::AdvancedPatternDialog</name>
    <message>
        <source>Advanced Pattern Match</source>
        <translation>Recherche avancée</translation>
    </message>
    <message>
        <source>Multi-line Search &amp;&amp; Replace</source>
        <translation>Remplacement multiligne</translation>
    </message>
    <message>
        <source>Prepend / Append Mode</source>
        <translation>Ajouter au début / à la fin</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texte à chercher</translation>
    </message>
    <message>
        <source>Match text case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Replace search text with</source>
        <translation>Remplacer le texte cherché par</translation>
    </message>
    <message>
        <source>Replacement or text to add</source>
        <translation>Remplacement ou texte à ajouter</translation>
    </message>
    <message>
        <source>Prepend to file (add to beginning)</source>
        <translation>Ajouter au début du fichier</translation>
    </message>
    <message>
        <source>Append to file (add to end)</source>
        <translation>Ajouter à la fin du fichier</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rules, applied in order</source>
        <translation>Règles, appliquées dans l’ordre</translation>
    </message>
    <message>
        <source>Each rule replaces in the result of the rules above it; the text fields above edit the rule chosen here</source>
        <translation>Chaque règle remplace dans le résultat des règles placées au-dessus&#xa0;; les champs de texte ci-dessus modifient la règle choisie ici</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Ajouter une règle</translation>
    </message>
    <message>
        <source>Remove rule</source>
        <translation>Supprimer la règle</translation>
    </message>
    <message>
        <source>Move rule up</source>
        <translation>Monter la règle</translation>
    </message>
    <message>
        <source>Move rule down</source>
        <translation>Descendre la règle</translation>
    </message>
</context>
<context>
    <name>quarvel::ChangesDialog</name>
    <message>
        <source>Changes</source>
        <translation>Modifications</translation>
    </message>
</context>
<context>
    <name>quarvel::ConfirmDialog</name>
    <message>
        <source>Confirm Operation</source>
        <translation>Confirmer l’opération</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Yes All</source>
        <translation>Oui pour tout</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Tout annuler</translation>
    </message>
    <message>
        <source>Morph file</source>
        <translation>Transformer le fichier</translation>
    </message>
    <message>
        <source>Create file</source>
        <translation>Créer le fichier</translation>
    </message>
    <message>
        <source>Create Directory</source>
        <translation>Créer le dossier</translation>
    </message>
    <message>
        <source>Change file without keeping it for undo (the room for undo copies is used up)</source>
        <translation>Modifier le fichier sans le garder pour l’annulation (la place pour les copies d’annulation est épuisée)</translation>
    </message>
    <message>
        <source> to </source>
        <translation> en </translation>
    </message>
    <message>
        <source>Show Changes</source>
        <translation>Voir les modifications</translation>
    </message>
</context>
<context>
    <name>quarvel::LogDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save Log As</source>
        <translation>Enregistrer le journal sous</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Le journal n’a pas pu être enregistré dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>File Morph Log</source>
        <translation>Journal des transformations</translation>
    </message>
</context>
<context>
    <name>quarvel::LogListModel</name>
    <message>
        <source>No log information available</source>
        <translation>Le journal est vide</translation>
    </message>
</context>
<context>
    <name>quarvel::LogListView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Save Log As...</source>
        <translation>&amp;Enregistrer le journal sous…</translation>
    </message>
</context>
<context>
    <name>quarvel::MorphDialog</name>
    <message>
        <source>File Morph Utility</source>
        <translation>Transformation de fichiers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&amp;About Quarvel...</source>
        <translation>À &amp;propos de Quarvel…</translation>
    </message>
    <message>
        <source>Regular Expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>The pattern or the replacement cannot be used as a regular expression:
</source>
        <translation>Le motif ou le remplacement ne peut pas servir d’expression régulière&#xa0;:
</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>The output folder
%1
cannot be created: the folder above it does not exist.</source>
        <translation>Le dossier de sortie
%1
ne peut pas être créé&#xa0;: le dossier parent n’existe pas.</translation>
    </message>
    <message>
        <source>Pattern Options</source>
        <translation>Options du motif</translation>
    </message>
    <message>
        <source>Operation Complete</source>
        <translation>Opération terminée</translation>
    </message>
    <message>
        <source>Undo Last Run - File Morph Log</source>
        <translation>Annuler la dernière exécution – Journal des transformations</translation>
    </message>
    <message>
        <source>Undo Last Run</source>
        <translation>Annuler la dernière exécution</translation>
    </message>
    <message>
        <source>Undo the last run? 1 operation will be reversed.</source>
        <translation>Annuler la dernière exécution&#xa0;? 1 opération sera défaite.</translation>
    </message>
    <message>
        <source>Undo the last run? %1 operations will be reversed.</source>
        <translation>Annuler la dernière exécution&#xa0;? %1 opérations seront défaites.</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Aperçu</translation>
    </message>
    <message>
        <source>Show what Morph Files would do, changing nothing</source>
        <translation>Montre ce que «&#xa0;Transformer&#xa0;» ferait, sans rien modifier</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Annuler la &amp;dernière exécution…</translation>
    </message>
    <message>
        <source>Reverse the last run</source>
        <translation>Défait la dernière exécution</translation>
    </message>
    <message>
        <source>There is no run to undo.</source>
        <translation>Il n’y a aucune exécution à annuler.</translation>
    </message>
    <message>
        <source>The last run is still under way.</source>
        <translation>La dernière exécution est encore en cours.</translation>
    </message>
    <message>
        <source>The undo journal cannot be read: %1</source>
        <translation>Le journal d’annulation ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 fichiers sur %2</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>%1, %2 read</source>
        <translation>%1, %2 lus</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>&amp;Save Setup As...</source>
        <translation>&amp;Enregistrer la configuration sous…</translation>
    </message>
    <message>
        <source>&amp;Load Setup</source>
        <translation>&amp;Charger une configuration</translation>
    </message>
    <message>
        <source>&amp;Rename Setup</source>
        <translation>&amp;Renommer une configuration</translation>
    </message>
    <message>
        <source>&amp;Delete Setup</source>
        <translation>&amp;Supprimer une configuration</translation>
    </message>
    <message>
        <source>Setup Name</source>
        <translation>Nom de la configuration</translation>
    </message>
    <message>
        <source>A setup&apos;s name cannot be empty or hold &quot;/&quot;, &quot;\&quot; or a control character.</source>
        <translation>Le nom d’une configuration ne peut être vide ni contenir «&#xa0;/&#xa0;», «&#xa0;\&#xa0;» ou un caractère de contrôle.</translation>
    </message>
    <message>
        <source>Save Setup As</source>
        <translation>Enregistrer la configuration sous</translation>
    </message>
    <message>
        <source>Save every option under the name:</source>
        <translation>Enregistrer toutes les options sous le nom&#xa0;:</translation>
    </message>
    <message>
        <source>A setup named &quot;%1&quot; exists. Replace it?</source>
        <translation>Une configuration nommée «&#xa0;%1&#xa0;» existe déjà. La remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Rename Setup</source>
        <translation>Renommer la configuration</translation>
    </message>
    <message>
        <source>New name for &quot;%1&quot;:</source>
        <translation>Nouveau nom pour «&#xa0;%1&#xa0;»&#xa0;:</translation>
    </message>
    <message>
        <source>A setup named &quot;%1&quot; exists already.</source>
        <translation>Une configuration nommée «&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <source>Delete Setup</source>
        <translation>Supprimer la configuration</translation>
    </message>
    <message>
        <source>Delete the setup &quot;%1&quot;?</source>
        <translation>Supprimer la configuration «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Processed %1 files (%2).</source>
        <translation>%1 fichiers traités (%2).</translation>
    </message>
    <message>
        <source>Morphed 1 unique file.</source>
        <translation>1 fichier transformé.</translation>
    </message>
    <message>
        <source>Morphed %1 unique files.</source>
        <translation>%1 fichiers transformés.</translation>
    </message>
    <message>
        <source>1 operation failed; see the log.</source>
        <translation>1 opération a échoué&#xa0;; voir le journal.</translation>
    </message>
    <message>
        <source>%1 operations failed; see the log.</source>
        <translation>%1 opérations ont échoué&#xa0;; voir le journal.</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Rules applied after the pattern (Advanced)</source>
        <translation>Règles appliquées après le motif (Avancé)</translation>
    </message>
    <message>
        <source>%1 further rules</source>
        <translation>%1 règles supplémentaires</translation>
    </message>
    <message>
        <source>Rename To</source>
        <translation>Renommer en</translation>
    </message>
    <message>
        <source>The Rename to template cannot be used:</source>
        <translation>Le modèle de «&#xa0;Renommer en&#xa0;» ne peut pas servir&#xa0;:</translation>
    </message>
    <message>
        <source>Start Folder</source>
        <translation>Dossier de départ</translation>
    </message>
    <message>
        <source>The start folder lies in the state folder
%1
which holds the undo journal: a run there could leave the last run impossible to undo.</source>
        <translation>Le dossier de départ se trouve dans le dossier d’état
%1
qui contient le journal d’annulation&#xa0;: une exécution à cet endroit pourrait rendre impossible l’annulation de la dernière exécution.</translation>
    </message>
</context>
<context>
    <name>quarvel::ReviewDialog</name>
    <message>
        <source>Review Changes</source>
        <translation>Vérifier les modifications</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Diff of the selected file</source>
        <translation>Différences du fichier sélectionné</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>Tout &amp;cocher</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Tout &amp;décocher</translation>
    </message>
    <message>
        <source>&amp;Morph Checked</source>
        <translation>&amp;Transformer les cochées</translation>
    </message>
    <message>
        <source>Looking at the files...</source>
        <translation>Examen des fichiers…</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>%1 operations, %2 checked. %3</source>
        <translation>%1 opérations, %2 cochées. %3</translation>
    </message>
    <message>
        <source>[the rest of this diff is not shown]</source>
        <translation>[la suite de ces différences n’est pas affichée]</translation>
    </message>
</context>
<context>
    <name>quarvel::ReviewModel</name>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Réécrire</translation>
    </message>
    <message>
        <source>Write copy</source>
        <translation>Écrire une copie</translation>
    </message>
    <message>
        <source>Create folder</source>
        <translation>Créer le dossier</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>, checked</source>
        <translation>, cochée</translation>
    </message>
    <message>
        <source>, not checked</source>
        <translation>, non cochée</translation>
    </message>
    <message>
        <source>Fails: %1</source>
        <translation>Échoue&#xa0;: %1</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Modifications</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problème</translation>
    </message>
    <message>
        <source>(copy) %1</source>
        <translation>(copie) %1</translation>
    </message>
</context>
<context>
    <name>quarvel::WebLink</name>
    <message>
        <source>Failed to start web browser.</source>
        <translation>Impossible de lancer le navigateur web.</translation>
    </message>
</context>
</TS>
