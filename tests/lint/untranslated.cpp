// A window text that bypasses tr(), for the test of scripts/check-tr: only
// the line with "Start Over" must be reported.
void sample(QPushButton* button, QLabel* label)
{
    button->setText(QStringLiteral("Start Over"));
    button->setObjectName(QStringLiteral("startOver"));
    label->setText(tr("Already translated"));
    label->setToolTip(QCoreApplication::translate("Sample", "Also "
                                                            "translated"));
    // no tr: a name
    label->setAccessibleName(QStringLiteral("Quarvel"));
}
